#pragma once

#include <QString>
#include <stdexcept>

namespace report {

// A failure of the report engine: a layout that does not parse, a missing
// report file, a parameter value of the wrong kind, a data set that fails.
// The text is what the user is shown.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

} // namespace report
