#include "app/PasswordHash.h"

#include <sodium.h>
#include <stdexcept>

namespace passwords {

namespace {
void initSodium()
{
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("The password library could not start.");
}
// A hash of a password nobody knows, made with the same limits as hash():
// checking a password against it costs what checking a real one costs.
const QByteArray& dummyHash()
{
    static const QByteArray dummy = [] {
        QByteArray fixed("$argon2id$v=19$m=65536,t=2,p=1$qUsQSWYwaYI8TitfPsk6Nw$"
                         "qrsFF2oDwsYLWROh9CCwsiVbQn6JBWgHjnzpFWgKfdY");
        if (crypto_pwhash_str_needs_rehash(fixed.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                           crypto_pwhash_MEMLIMIT_INTERACTIVE)
            != 0) {
            // The library's limits moved on: a fresh hash of random bytes.
            unsigned char secret[32];
            randombytes_buf(secret, sizeof secret);
            fixed = hash(QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(secret), sizeof secret).toHex()))
                        .toLatin1();
        }
        return fixed;
    }();
    return dummy;
}

} // namespace

QString hash(const QString& password)
{
    initSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Interactive limits: a log-in should answer within a fraction of a second.
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("The password could not be hashed.");
    return QString::fromLatin1(out);
}

bool verify(const QString& storedHash, const QString& password)
{
    initSodium();
    const QByteArray stored = storedHash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    const auto length = static_cast<unsigned long long>(utf8.size());
    if (!stored.startsWith("$argon2id$") || stored.size() >= crypto_pwhash_STRBYTES) {
        // No hash of ours (no such user, or none stored): refused, but only
        // after the same work, so the answer's delay does not tell which.
        [[maybe_unused]] const int spent = crypto_pwhash_str_verify(dummyHash().constData(), utf8.constData(), length);
        return false;
    }
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(), length) == 0;
}

} // namespace passwords
