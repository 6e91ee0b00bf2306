#pragma once

#include "db/Database.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <stdexcept>

// Argument handling of inventory-db: "--name value" options and bare
// "--flag" switches after the command word. Every mistake is a UsageError,
// which the program reports in one line with exit code 2.
namespace dbtool {

class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

class CommandLine {
public:
    // `args` without the program name. `flags` names the options that take
    // no value; every other option takes the next argument as its value.
    CommandLine(const QStringList& args, const QSet<QString>& flags);

    const QString& command() const { return command_; }
    bool helpRequested() const { return help_; }

    bool has(const QString& option) const { return values_.contains(option); }
    // The option's value; UsageError when it is missing.
    QString required(const QString& option);
    QString optional(const QString& option, const QString& fallback = {});
    // A whole number within [min, max]; UsageError otherwise.
    qint64 number(const QString& option, qint64 fallback, qint64 min, qint64 max);
    bool flag(const QString& option);

    // --sqlite PATH or --pg CONNINFO, exactly one of them.
    db::ConnectionSpec connection();

    // UsageError naming the first option that no step asked for.
    void rejectUnused() const;

private:
    QString command_;
    bool help_ = false;
    QHash<QString, QString> values_; // option without "--" -> value ("" for a flag)
    QStringList order_;
    QSet<QString> used_;
};

QString usage();

// One line of the password from standard input, without its line end.
// On a terminal the typed text is not echoed. UsageError when the input
// ends before a line or the line is empty.
QString readPassword();

} // namespace dbtool
