#pragma once

#include "SampleData.h"

// Shared by the user command and the sample loader, which hashes its
// passwords before its one transaction begins.
namespace sampledata::detail {

// std::invalid_argument with a readable text when a field is unusable.
void checkUser(const User& user);
// The code of the stored user that `code` names (letter case and outer
// blanks aside); "" when there is none.
QString storedUserCode(db::Database& db, const QString& code);
// Writes the login, employee and both rights rows of a new user; a stored
// one keeps its rights and gains those asked for. Returns the user's code
// as stored.
QString storeUser(db::Database& db, const User& user, const QString& passwordHash);

} // namespace sampledata::detail
