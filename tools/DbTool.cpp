/*
 * Parses the database tool's command line, gives its usage text and reads a password from standard
 * input. CommandLine splits the arguments into at most one command word and named options. Each
 * option may be given once; those listed as flags take no value, and the rest take the following
 * argument. Each accessor records the option it was asked for, so rejectUnused, called after a
 * command has read everything it needs, refuses any option the command never looked at. Every
 * problem is thrown as UsageError with a message naming the option.
 */
#include "DbTool.h"

#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

namespace dbtool {

// -h and --help may appear anywhere. For example, 'add-user --code C --all-rights' with flags
// {all-rights} gives command add-user, code=C and all-rights=''. A second bare word, a lone '--',
// a repeated option or a missing value throws.
CommandLine::CommandLine(const QStringList& args, const QSet<QString>& flags)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            help_ = true;
            continue;
        }
        if (!a.startsWith(QLatin1String("--"))) {
            if (!command_.isEmpty())
                throw UsageError(QStringLiteral("unexpected argument '%1'").arg(a));
            command_ = a;
            continue;
        }
        const QString name = a.mid(2);
        if (name.isEmpty())
            throw UsageError(QStringLiteral("unexpected argument '--'"));
        if (values_.contains(name))
            throw UsageError(QStringLiteral("option --%1 given twice").arg(name));
        if (flags.contains(name)) {
            values_.insert(name, QString());
        } else {
            if (i + 1 >= args.size())
                throw UsageError(QStringLiteral("option --%1 needs a value").arg(name));
            values_.insert(name, args[++i]);
        }
        // order_ keeps the options in the order given, so rejectUnused reports the first unknown
        // one as typed.
        order_ << name;
    }
}

// Throws when the option is absent or only whitespace, and returns the value untrimmed.
QString CommandLine::required(const QString& option)
{
    used_.insert(option);
    const auto it = values_.constFind(option);
    if (it == values_.constEnd())
        throw UsageError(QStringLiteral("missing option --%1").arg(option));
    if (it->trimmed().isEmpty())
        throw UsageError(QStringLiteral("option --%1 needs a value").arg(option));
    return *it;
}

// A flag that was given yields an empty string, not the fallback.
QString CommandLine::optional(const QString& option, const QString& fallback)
{
    used_.insert(option);
    return values_.value(option, fallback);
}

// When the option is absent, the fallback is returned without a range check. When present, it must
// parse as a whole number within min..max; for example, '--years 0' with min 1 is refused.
qint64 CommandLine::number(const QString& option, qint64 fallback, qint64 min, qint64 max)
{
    used_.insert(option);
    const auto it = values_.constFind(option);
    if (it == values_.constEnd())
        return fallback;
    bool ok = false;
    const qint64 n = it->toLongLong(&ok);
    if (!ok || n < min || n > max)
        throw UsageError(QStringLiteral("option --%1 must be a whole number from %2 to %3")
                             .arg(option)
                             .arg(min)
                             .arg(max));
    return n;
}

bool CommandLine::flag(const QString& option)
{
    used_.insert(option);
    return values_.contains(option);
}

// Both database options are marked used, so the one left out is not reported later; exactly one
// must be present.
db::ConnectionSpec CommandLine::connection()
{
    used_.insert(QStringLiteral("sqlite"));
    used_.insert(QStringLiteral("pg"));
    const bool sqlite = values_.contains(QStringLiteral("sqlite"));
    const bool pg = values_.contains(QStringLiteral("pg"));
    if (sqlite == pg)
        throw UsageError(QStringLiteral("give exactly one of --sqlite PATH and --pg CONNINFO"));
    if (sqlite) {
        const QString path = values_.value(QStringLiteral("sqlite"));
        if (path.trimmed().isEmpty())
            throw UsageError(QStringLiteral("option --sqlite needs a file name"));
        return db::ConnectionSpec::sqlite(path);
    }
    // postgres returns an empty optional when the connection text cannot be read.
    const auto spec = db::ConnectionSpec::postgres(values_.value(QStringLiteral("pg")));
    if (!spec)
        throw UsageError(QStringLiteral("--pg expects \"host=... port=... dbname=... user=... [password=...]\""));
    return *spec;
}

// Must run after the command has read all of its options, or needed ones would be reported as
// unknown.
void CommandLine::rejectUnused() const
{
    for (const QString& name : order_)
        if (!used_.contains(name))
            throw UsageError(QStringLiteral("unknown option --%1 for '%2'").arg(name, command_));
}

QString usage()
{
    return QStringLiteral(
        "Usage: inventory-db COMMAND DATABASE [OPTIONS]\n"
        "\n"
        "DATABASE is one of\n"
        "  --sqlite PATH                 an embedded database file\n"
        "  --pg \"host=H port=P dbname=D user=U [password=W]\"   a PostgreSQL server\n"
        "\n"
        "Commands\n"
        "  init DATABASE                 create the tables or upgrade them to this version\n"
        "  add-user DATABASE --code C --name N --department D [--all-rights]\n"
        "                                add a user, or update an existing one's\n"
        "                                password, name and department keeping its\n"
        "                                rights (--all-rights grants every right);\n"
        "                                the password is read from standard input\n"
        "                                (one line). Only departments 4 (program\n"
        "                                user) and 00 (administrator) may log in;\n"
        "                                another is refused at log-in with \"This\n"
        "                                user may not use the inventory program.\"\n"
        "  sample DATABASE               load the sample hospital into an empty database\n"
        "  synth DATABASE --items N --locations M --years Y [--seed S]\n"
        "                                generate a large data set for benchmarks (an\n"
        "                                SQLite file is rebuilt as a copy and replaced at\n"
        "                                the end: close every program that uses it)\n"
        "\n"
        "Exit status: 0 on success, 2 on any error (nothing is half-written).\n");
}

// On a Unix terminal, it prompts on stderr and turns echo off while the line is typed. Input from
// a pipe is read without a prompt.
QString readPassword()
{
#ifdef Q_OS_UNIX
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        std::fputs("Password: ", stderr);
        std::fflush(stderr);
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
#endif
    std::string line;
    const bool got = bool(std::getline(std::cin, line));
#ifdef Q_OS_UNIX
    if (terminal) {
        // Echo is restored before either error below can be thrown.
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fputs("\n", stderr);
    }
#endif
    if (!got)
        throw UsageError(QStringLiteral("no password on standard input"));
    // A trailing carriage return from CRLF input is dropped; if it was the only character, the
    // password counts as empty.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.empty())
        throw UsageError(QStringLiteral("the password is empty"));
    return QString::fromStdString(line);
}

} // namespace dbtool
