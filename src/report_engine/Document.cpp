/*
 * Keeps the Document's font table free of duplicates and converts FontSpecs to QFonts. It also
 * builds the measuring device and lists printed texts for tests and tools.
 */
#include "report_engine/Document.h"

namespace report {

int Document::fontIndex(const FontSpec& font)
{
    const QString key = font.key();
    // Specs with equal keys share one index. New fonts go at the end, so indexes already stored in
    // primitives stay valid.
    for (size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i].key() == key)
            return int(i);
    fonts.push_back(font);
    return int(fonts.size()) - 1;
}

QFont Document::qfont(int index) const
{
    // An index outside the table makes at() throw std::out_of_range.
    return toQFont(fonts.at(size_t(index)));
}

QFont toQFont(const FontSpec& f)
{
    QFont q(f.family);
    q.setPointSizeF(f.size);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    return q;
}

QImage measuringDevice()
{
    QImage device(1, 1, QImage::Format_ARGB32);
    // Example: 720 / 0.0254 rounds to 28346 dots per metre.
    device.setDotsPerMeterX(qRound(MeasureDpi / 0.0254));
    device.setDotsPerMeterY(qRound(MeasureDpi / 0.0254));
    return device;
}

QStringList Document::texts(int page) const
{
    return textsNamed(QString(), page);
}

QStringList Document::textsNamed(const QString& name, int page) const
{
    QStringList out;
    for (int p = 0; p < pageCount(); ++p) {
        // A negative page lists all pages; a page past the end yields an empty list.
        if (page >= 0 && p != page)
            continue;
        for (const Primitive& item : pages[size_t(p)].items)
            if (item.kind == Primitive::Kind::Text && !item.text.isEmpty() && (name.isEmpty() || item.name == name))
                out << item.text;
    }
    return out;
}

} // namespace report
