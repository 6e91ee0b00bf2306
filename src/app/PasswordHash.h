#pragma once

#include <QString>

// Passwords are kept only as argon2id hashes (libsodium's crypto_pwhash_str
// format); this is the one place that makes and checks them, used by the
// log-in and by the supervisor verification alike.
namespace passwords {

// Throws std::runtime_error when the hashing library cannot work (out of memory).
QString hash(const QString& password);
// False for a wrong password and for anything that is not a hash of ours
// (pass "" when there is no such user); every answer takes as long as
// checking a real hash.
bool verify(const QString& storedHash, const QString& password);

} // namespace passwords
