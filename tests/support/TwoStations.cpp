/*
 * Runs work on several threads at once, each on its own connection, lined up round by round by a
 * std::barrier sized to the station count. It gathers any exception text per station. twoStations
 * is stations with a count of two; StationPair only opens two connections.
 */
#include "support/TwoStations.h"

#include <barrier>
#include <thread>
#include <vector>

namespace testsupport {

QStringList stations(const db::ConnectionSpec& spec, int count, int rounds,
                     const std::function<void(int station, int round, db::Database& db)>& work)
{
    std::barrier together(count);
    // One slot per station, each written only by its own thread, so no lock is needed. Empty slots
    // are dropped when the results are gathered.
    std::vector<QString> failures(static_cast<size_t>(count));
    auto station = [&](int n) {
        try {
            const std::unique_ptr<db::Database> own = db::Database::open(spec);
            for (int round = 0; round < rounds; ++round) {
                // Each round waits here until every station still in the barrier arrives, so round
                // n starts together on all of them.
                together.arrive_and_wait();
                work(n, round, *own);
            }
        } catch (const std::exception& e) {
            failures[size_t(n)] = QStringLiteral("station %1: %2").arg(n).arg(QString::fromLocal8Bit(e.what()));
            together.arrive_and_drop(); // the others go on alone
        }
    };
    std::vector<std::thread> threads;
    for (int n = 0; n < count; ++n)
        threads.emplace_back(station, n);
    for (std::thread& t : threads)
        t.join();
    QStringList out;
    for (const QString& f : failures)
        if (!f.isEmpty())
            out << f;
    return out;
}

StationPair::StationPair(const db::ConnectionSpec& spec) : a(db::Database::open(spec)), b(db::Database::open(spec)) {}

QStringList twoStations(const db::ConnectionSpec& spec, int rounds,
                        const std::function<void(int station, int round, db::Database& db)>& work)
{
    return stations(spec, 2, rounds, work);
}

} // namespace testsupport
