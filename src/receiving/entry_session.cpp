/*
 * Hands the receiving entry window's parts the session's database, its employee record (or a
 * static one of its own) and a site-code test.
 */
#include "receiving/entry_session.h"

#include "app/Session.h"
#include "app/shared/clsEmployee.h"

namespace receiving::entry {

db::Database& database()
{
    return app::session().database();
}

app::clsEmployee& employee()
{
    static app::clsEmployee own;
    app::Session& s = app::session();
    return s.Employee ? *s.Employee : own;
}

bool isSite(const char* site)
{
    return app::session().hospital.ClientName == QLatin1String(site);
}

} // namespace receiving::entry
