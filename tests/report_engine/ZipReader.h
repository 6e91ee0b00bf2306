#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Just enough of the zip format to look inside a workbook: the names of the
// entries and the content of one (stored or deflated).
namespace ziptest {

QStringList entries(const QByteArray& zip);
// Empty when the archive has no such entry or it cannot be read.
QByteArray entry(const QByteArray& zip, const QString& name);

} // namespace ziptest
