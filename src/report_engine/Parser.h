#pragma once

#include "report_engine/Definition.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace report {

// Reads a layout file. Throws ReportError naming the file and line of the
// first fault (unknown element, bad number, a reference to a parameter or
// group the layout does not declare).
std::shared_ptr<Definition> parseLayoutFile(const QString& path);
// The same for layout text already in memory; `path` names it in messages
// and is where relative image paths start.
std::shared_ptr<Definition> parseLayout(const QByteArray& xml, const QString& path);

// Splits "Text {Column} and {?Param}" into chunks. Throws ReportError for
// an unknown parameter, special value or data set.
Template parseTemplate(const QString& text, const Definition& def);

} // namespace report
