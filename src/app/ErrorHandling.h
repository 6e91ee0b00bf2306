#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <string>

class QWidget;

namespace app {

// The error object of the whole program: a number, where it was raised and
// the text the user sees.
class AppError : public std::exception {
public:
    AppError(int number, QString source, QString description);
    int number() const { return number_; }
    const QString& source() const { return source_; }
    const QString& description() const { return description_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    int number_;
    QString source_;
    QString description_;
    std::string what_;
};

inline constexpr int ObjectErrorBase = -2147221504; // 0x80040000
inline constexpr int ClassErrorCode = 9999;
inline constexpr int ClassErrorNumber = ObjectErrorBase + ClassErrorCode; // -2147211505

// The message text for a code; the program ships no table of texts, so every
// code gives the one fallback. Never throws.
QString GetErrorText(int code) noexcept;

// Raises a class error: number = code + object-error base, the member's
// source text ("clsItem:LoadItem Method") and GetErrorText(code).
[[noreturn]] void RaiseClassError(int code, const QString& source);

// The description a window shows for whatever was thrown.
QString describeException(std::exception_ptr error);

// Something refused on purpose (a value out of range, text too long, no code
// left). It is a class error whose description tells the user what to do,
// so windows show it as they show any other failure, and the business
// objects let it pass unchanged.
class Refusal : public AppError {
public:
    Refusal(const QString& source, const QString& message);
};

// The class error of a member whose failure the user is also told in the
// failure's own words (the database's text), before the class error itself.
// The member only raises it: the telling waits for the window's handler
// (tellCauseFirst), so no message box ever shows while a save's transaction
// is still open.
class ClassErrorWithCause : public AppError {
public:
    ClassErrorWithCause(const QString& source, QString cause);
    const QString& cause() const { return cause_; }

private:
    QString cause_;
};

// Runs a window handler's body. A ClassErrorWithCause that leaves it has
// its cause shown (every transaction of the body has rolled back by then)
// and goes on to the handler, which shows the class error as any other.
void tellCauseFirst(const std::function<void()>& body, QWidget* parent = nullptr);

// Runs one event handler so that no failure escapes it: a failure is logged
// with its original text and shown (prefix + description) in a message box
// with only OK under the program's title. Returns true when fn succeeded.
bool guarded(const std::function<void()>& fn, const QString& prefix = {}, QWidget* parent = nullptr);

// Like guarded() but shows nothing: for timers and background steps that
// must never stop the program and have no one to tell.
bool quietly(const std::function<void()>& fn, const char* what);
// Like quietly() for a check the program makes on its own (a timer's):
// while the connection to the database server is lost it does not run, so
// that the user's next action, not a check in the background that would
// hold the window while the server cannot be reached, connects again.
// Returns true when fn ran and succeeded.
bool inBackground(const std::function<void()>& fn, const char* what);

} // namespace app
