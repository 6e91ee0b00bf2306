/*
 * Reads a zip archive held in memory without unpacking it to disk. It finds the
 * end-of-central-directory record by scanning back from the end, walks the central directory into
 * Entry records, and then lists entry names or returns one entry's bytes. Stored entries are
 * returned as they are, and deflated ones are inflated through zlib as raw deflate. Every header
 * field is read through u16 or u32, which give 0 past the end of the buffer, so a truncated
 * archive yields fewer entries or empty results.
 */
#include "ZipReader.h"

#include <QtEndian>
#include <zlib.h>

namespace ziptest {

namespace {

// Little-endian read, as zip headers use. It returns 0 instead of reading past the end.
quint32 u32(const QByteArray& z, qsizetype at)
{
    return at + 4 <= z.size() ? qFromLittleEndian<quint32>(z.constData() + at) : 0;
}
quint16 u16(const QByteArray& z, qsizetype at)
{
    return at + 2 <= z.size() ? qFromLittleEndian<quint16>(z.constData() + at) : 0;
}

// method is the zip compression method (0 stored, 8 deflate). packed and size are the compressed
// and uncompressed sizes, and local is the offset of the entry's local header.
struct Entry {
    QString name;
    quint16 method = 0;
    quint32 packed = 0, size = 0, local = 0;
};

QList<Entry> directory(const QByteArray& z)
{
    QList<Entry> out;
    // The end record is at least 22 bytes long, so the scan starts 22 bytes before the end and
    // steps back over any archive comment until it meets the record's signature. Data shorter than
    // 22 bytes starts below zero and yields no entries.
    qsizetype end = z.size() - 22;
    while (end >= 0 && u32(z, end) != 0x06054b50)
        --end;
    if (end < 0)
        return out;
    // The total entry count sits at offset 10 of the end record, and the central directory's
    // offset sits at 16.
    const int count = u16(z, end + 10);
    qsizetype at = u32(z, end + 16);
    // The walk stops after count records, or earlier at the first record without the
    // central-header signature.
    for (int i = 0; i < count && u32(z, at) == 0x02014b50; ++i) {
        Entry e;
        e.method = u16(z, at + 10);
        e.packed = u32(z, at + 20);
        e.size = u32(z, at + 24);
        const quint16 nameLength = u16(z, at + 28);
        e.local = u32(z, at + 42);
        e.name = QString::fromUtf8(z.mid(at + 46, nameLength));
        out << e;
        // A central record is 46 fixed bytes followed by its name, extra field and comment, whose
        // lengths are at offsets 28, 30 and 32.
        at += 46 + nameLength + u16(z, at + 30) + u16(z, at + 32);
    }
    return out;
}

} // namespace

QStringList entries(const QByteArray& zip)
{
    QStringList names;
    for (const Entry& e : directory(zip))
        names << e.name;
    return names;
}

QByteArray entry(const QByteArray& zip, const QString& name)
{
    for (const Entry& e : directory(zip)) {
        if (e.name != name || u32(zip, e.local) != 0x04034b50)
            continue;
        // The data follows the 30-byte local header and that header's own name and extra lengths,
        // which can differ from the central record's.
        const qsizetype data = e.local + 30 + u16(zip, e.local + 26) + u16(zip, e.local + 28);
        const QByteArray packed = zip.mid(data, e.packed);
        if (e.method == 0)
            return packed;
        if (e.method != 8)
            return {};
        // The output is sized from the directory's uncompressed size and filled by one inflate
        // call with Z_FINISH. -MAX_WBITS selects raw deflate with no zlib header. Anything short
        // of Z_STREAM_END, including output that does not fit, returns an empty array.
        QByteArray out(qsizetype(e.size), '\0');
        z_stream s{};
        if (inflateInit2(&s, -MAX_WBITS) != Z_OK)
            return {};
        s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
        s.avail_in = uInt(packed.size());
        s.next_out = reinterpret_cast<Bytef*>(out.data());
        s.avail_out = uInt(out.size());
        const int rc = inflate(&s, Z_FINISH);
        inflateEnd(&s);
        return rc == Z_STREAM_END ? out : QByteArray();
    }
    // With duplicate names, the first entry that can be read is returned.
    return {};
}

} // namespace ziptest
