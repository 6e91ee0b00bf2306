#pragma once

#include <QGroupBox>
#include <QString>
#include <algorithm>

namespace admin {

// A frame of the administration windows, named as their code knows it.
inline QGroupBox* newFrame(const QString& caption, const QString& name)
{
    auto* frame = new QGroupBox(caption);
    frame->setObjectName(name);
    return frame;
}

// A page of many boxes across a fixed width: the dialog font of the
// layouts, a point below the desktop's usual one.
inline void compactFont(QWidget* page)
{
    QFont small = page->font();
    small.setPointSizeF(std::max(7.0, small.pointSizeF() - 1));
    page->setFont(small);
}

} // namespace admin
