#include "support/TwoStations.h"

#include <barrier>
#include <thread>

namespace testsupport {

QStringList twoStations(const db::ConnectionSpec& spec, int rounds,
                        const std::function<void(int station, int round, db::Database& db)>& work)
{
    std::barrier together(2);
    QString failures[2];
    auto station = [&](int n) {
        try {
            const std::unique_ptr<db::Database> own = db::Database::open(spec);
            for (int round = 0; round < rounds; ++round) {
                together.arrive_and_wait();
                work(n, round, *own);
            }
        } catch (const std::exception& e) {
            failures[n] = QStringLiteral("station %1: %2").arg(n).arg(QString::fromLocal8Bit(e.what()));
            together.arrive_and_drop(); // the other goes on alone
        }
    };
    std::thread first(station, 0);
    std::thread second(station, 1);
    first.join();
    second.join();
    QStringList out;
    for (const QString& f : failures)
        if (!f.isEmpty())
            out << f;
    return out;
}

} // namespace testsupport
