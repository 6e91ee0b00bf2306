#pragma once

#include <QGroupBox>
#include <QString>

namespace admin {

// A frame of the administration windows, named as their code knows it.
inline QGroupBox* newFrame(const QString& caption, const QString& name)
{
    auto* frame = new QGroupBox(caption);
    frame->setObjectName(name);
    return frame;
}

} // namespace admin
