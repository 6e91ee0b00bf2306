#pragma once

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <functional>

// A large, realistic and reproducible data set for benchmarks: items, stock
// locations, their stock, and the documents and stock-card movements of every
// movement code over a span of years, with consistent running balances; each
// order with the requisition it came from, and requisitions of the
// dispensing areas no order took.
namespace synth {

struct Options {
    int items = 1000;
    int locations = 4;       // stock locations: one warehouse, the rest dispensing areas (2..99)
    int years = 1;
    quint64 seed = 1;
    // The last month of the generated history (any day of it): fixed, so that
    // one seed gives the same rows whatever day it runs.
    QDate endMonth = QDate(2026, 11, 1);
    int rowsPerTransaction = 100000;
};

struct Summary {
    qint64 items = 0;
    qint64 locations = 0;
    qint64 stockCardRows = 0;
    qint64 documents = 0;   // requisitions, purchase orders, receiving reports, returns and transfers
    qint64 rows = 0;        // every row written
};

using Progress = std::function<void(const QString&)>;

// Adds the data set to the database, continuing after its highest item,
// location and document numbers; fills the code tables first when they are
// empty. Rows are committed in transactions of rowsPerTransaction rows
// (inside the caller's transaction when there is one).
// Throws std::invalid_argument for options out of range.
Summary generate(db::Database& db, const Options& options, const Progress& progress = {});

// Adds the data set to the database of `spec` (created or upgraded to the
// program's schema first) all-or-nothing and quickly: on SQLite into a copy
// of the file written without journal or waiting for the disk, which
// replaces the file only when complete (nobody may use the file meanwhile);
// on PostgreSQL in one transaction. A failure leaves the database as it was.
Summary build(const db::ConnectionSpec& spec, const Options& options, const Progress& progress = {});

} // namespace synth
