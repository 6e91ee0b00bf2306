#pragma once

#include <QString>

namespace app {
class clsEmployee;
}
namespace db {
class Database;
}

// What the parts of the receiving entry window read of the session.
namespace receiving::entry {

db::Database& database();
// The shared employee record of the session; one of the window's own when
// start-up has made none (the window tried alone).
app::clsEmployee& employee();
// Whether the session's site code is exactly `site`.
bool isSite(const char* site);

} // namespace receiving::entry
