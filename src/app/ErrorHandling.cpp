/*
 * Wraps handler and background work so that failures are logged under the "inventory.errors"
 * category and either shown to the user or swallowed. describeException turns any thrown object
 * into user-facing text, and logFailure records its fuller details. guarded, quietly and
 * inBackground each return false instead of letting a failure escape.
 */
#include "app/ErrorHandling.h"

#include "app/Prompt.h"
#include "app/Session.h"
#include "db/Database.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcErrors, "inventory.errors")

namespace app {

// what_ is built from description_, not from the moved-from parameter; this works because
// description_ is declared before what_.
AppError::AppError(int number, QString source, QString description)
    : number_(number), source_(std::move(source)), description_(std::move(description)),
      what_(description_.toStdString())
{
}

Refusal::Refusal(const QString& source, const QString& message)
    : AppError(ClassErrorNumber, source, message)
{
}

ClassErrorWithCause::ClassErrorWithCause(const QString& source, QString cause)
    : AppError(ClassErrorNumber, source, GetErrorText(ClassErrorCode)), cause_(std::move(cause))
{
}

void tellCauseFirst(const std::function<void()>& body, QWidget* parent)
{
    try {
        body();
    } catch (const ClassErrorWithCause& e) {
        Prompt::message(e.cause(), {}, Prompt::Icon::None, Prompt::Buttons::Ok, parent);
        // A bare throw rethrows the same object, so the outer handler still sees a
        // ClassErrorWithCause with its class-error description.
        throw;
    }
}

QString GetErrorText(int) noexcept
{
    return QStringLiteral("An unknown error has occurred!");
}

void RaiseClassError(int code, const QString& source)
{
    // Example: code 9999 plus -2147221504 gives -2147211505, which is ClassErrorNumber.
    throw AppError(code + ObjectErrorBase, source, GetErrorText(code));
}

QString describeException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppError& e) {
        return e.description();
    } catch (const db::Error& e) {
        return e.text();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        // Anything that is not an exception gets the same fallback text as GetErrorText.
        return GetErrorText(ClassErrorCode);
    }
}

namespace {
void logFailure(std::exception_ptr error, const char* where)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppError& e) {
        qCWarning(lcErrors) << where << e.number() << e.source() << e.description();
    } catch (const db::PlainError& e) {
        // The user is told the plain text; the server's own goes here.
        qCWarning(lcErrors) << where << "database:" << e.serverText() << e.statement();
    } catch (const db::Error& e) {
        qCWarning(lcErrors) << where << "database:" << e.text() << e.statement();
    } catch (const std::exception& e) {
        qCWarning(lcErrors) << where << e.what();
    } catch (...) {
        qCWarning(lcErrors) << where << "unknown failure";
    }
}
} // namespace

bool guarded(const std::function<void()>& fn, const QString& prefix, QWidget* parent)
{
    try {
        fn();
        return true;
    } catch (...) {
        // The exception is captured once, so the log and the message box both describe the same
        // object.
        const std::exception_ptr error = std::current_exception();
        logFailure(error, "handler failed:");
        Prompt::message(prefix + describeException(error), QString(), Prompt::Icon::None,
                        Prompt::Buttons::Ok, parent);
        return false;
    }
}

bool quietly(const std::function<void()>& fn, const char* what)
{
    try {
        fn();
        return true;
    } catch (...) {
        logFailure(std::current_exception(), what);
        return false;
    }
}

bool inBackground(const std::function<void()>& fn, const char* what)
{
    // Short-circuits: while the connection is lost, fn never runs and false is returned.
    return !session().database().connectionLost() && quietly(fn, what);
}

} // namespace app
