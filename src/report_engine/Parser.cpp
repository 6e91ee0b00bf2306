/*
 * Reads a report layout in XML into a Definition. The bytes first become a tree of Nodes that
 * remember their line numbers. A Reader then walks that tree, checks each attribute and builds the
 * page, fonts, parameters, data sets, groups, bands and elements. Any fault is thrown as a
 * ReportError naming the file and line. Printed text and SQL go through parseTemplate, which
 * splits them into literal and reference chunks and resolves the references against the definition
 * being built. A subreport is read by the same readReport, nested, with its parent's page and
 * font.
 */
#include "report_engine/Parser.h"

#include "report_engine/ReportError.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <zint.h>

namespace report {

namespace {

// The file as a small tree, so the layout can be read in any order.
struct Node {
    QString name;
    QHash<QString, QString> attrs;
    // All character data directly inside the element, joined, including the whitespace between
    // child elements, which is why readers trim it.
    QString text;
    QList<Node> children;
    // Where the element starts, so every later check can name a line even though the XML reader is
    // gone.
    qint64 line = 0;
};

// Builds the tree with a stack: a start tag pushes a node, and an end tag pops it into its
// parent's children. The node closed when the stack empties is the root. For
// "<report><font/></report>", font is pushed and popped into report, then report pops with nothing
// left and becomes the root.
Node readTree(const QByteArray& xml, const QString& path)
{
    QXmlStreamReader r(xml);
    QList<Node> stack;
    Node root;
    bool haveRoot = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            Node n;
            n.name = r.name().toString();
            n.line = r.lineNumber();
            for (const auto& a : r.attributes())
                n.attrs.insert(a.name().toString(), a.value().toString());
            stack.append(std::move(n));
        } else if (r.isEndElement()) {
            Node n = stack.takeLast();
            if (stack.isEmpty()) {
                root = std::move(n);
                haveRoot = true;
            } else {
                stack.last().children.append(std::move(n));
            }
        } else if (r.isCharacters() && !stack.isEmpty()) {
            // Text is added to the innermost open element, and text before the root opens is
            // dropped.
            stack.last().text += r.text();
        }
    }
    // A malformed file is reported at the line the reader had reached when it stopped.
    if (r.hasError())
        throw ReportError(QStringLiteral("%1, line %2: %3").arg(path).arg(r.lineNumber()).arg(r.errorString()));
    // Reached when no element closed at the top level.
    if (!haveRoot)
        throw ReportError(QStringLiteral("%1: the file holds no report layout").arg(path));
    return root;
}

// Keeps only the file's path, so each fail() can prefix it to the node's line.
class Reader {
public:
    explicit Reader(QString path) : path_(std::move(path)) {}

    std::shared_ptr<Definition> readReport(const Node& root, const PageDef* parentPage, const FontSpec& parentFont);

private:
    [[noreturn]] void fail(const Node& n, const QString& what) const
    {
        throw ReportError(QStringLiteral("%1, line %2: %3").arg(path_).arg(n.line).arg(what));
    }
    double number(const Node& n, const QString& attr, double fallback) const;
    // One of a few words, each standing for a value.
    template <class T>
    T choice(const Node& n, const QString& attr, const QString& fallback,
             std::initializer_list<std::pair<QString, T>> options) const
    {
        // An absent attribute takes the fallback word, which is matched like any other. For
        // example, a missing align gives "left", which gives Qt::AlignLeft. An unknown word fails,
        // listing the words in the order of the options.
        const QString word = n.attrs.value(attr, fallback);
        QStringList words;
        for (const auto& [w, value] : options) {
            if (w == word)
                return value;
            words << w;
        }
        fail(n, QStringLiteral("%1=\"%2\" is not one of %3").arg(attr, word, words.join(QStringLiteral(", "))));
    }
    bool flag(const Node& n, const QString& attr, bool fallback) const;
    QColor colour(const Node& n, const QString& attr, const QColor& fallback) const;
    FontSpec font(const Node& n, const FontSpec& inherited) const;
    void readPage(const Node& n, PageDef& page) const;
    ParameterDef readParameter(const Node& n) const;
    void readBand(const Node& n, BandDef& band, Definition& def, const FontSpec& inherited);
    ElementDef readElement(const Node& n, const BandDef& band, Definition& def, const FontSpec& inherited);
    void readFormat(const Node& n, FormatSpec& f) const;
    int accumulatorFor(const Node& n, Aggregate kind, const QString& of, Definition& def) const;
    // A template of printed text; `sql` allows the SQL macros.
    Template templ(const Node& n, const QString& text, const Definition& def, bool sql = false) const
    {
        // parseTemplate's own errors carry no line, so they are caught and thrown again with this
        // node's line.
        Template t;
        try {
            t = parseTemplate(text, def);
        } catch (const ReportError& e) {
            fail(n, e.text());
        }
        // Outside a data set's SQL, a {@Year(...)} or {@Month(...)} macro is refused.
        if (!sql)
            for (const Template::Chunk& c : t.chunks)
                if (c.isRef && c.ref.kind == Ref::Kind::Macro)
                    fail(n, QStringLiteral("%1 belongs in a data set's SQL").arg(c.ref.text));
        return t;
    }

    QString path_;
};

// A missing attribute gives the fallback. A present one is trimmed, so " 12.5 " reads as 12.5. Any
// value that does not convert fails, an empty one included.
double Reader::number(const Node& n, const QString& attr, double fallback) const
{
    const auto it = n.attrs.find(attr);
    if (it == n.attrs.end())
        return fallback;
    bool ok = false;
    const double v = it->trimmed().toDouble(&ok);
    if (!ok)
        fail(n, QStringLiteral("%1=\"%2\" is not a number").arg(attr, *it));
    return v;
}

bool Reader::flag(const Node& n, const QString& attr, bool fallback) const
{
    const auto it = n.attrs.find(attr);
    if (it == n.attrs.end())
        return fallback;
    // Only these exact, case-sensitive words count, so "True" or "on" fails.
    if (*it == QLatin1String("true") || *it == QLatin1String("yes") || *it == QLatin1String("1"))
        return true;
    if (*it == QLatin1String("false") || *it == QLatin1String("no") || *it == QLatin1String("0"))
        return false;
    fail(n, QStringLiteral("%1=\"%2\" is neither true nor false").arg(attr, *it));
}

QColor Reader::colour(const Node& n, const QString& attr, const QColor& fallback) const
{
    const auto it = n.attrs.find(attr);
    if (it == n.attrs.end())
        return fallback;
    // Accepts what QColor::fromString reads, such as a colour name or a "#"-prefixed hex value.
    const QColor c = QColor::fromString(*it);
    if (!c.isValid())
        fail(n, QStringLiteral("%1=\"%2\" is not a colour").arg(attr, *it));
    return c;
}

// Starts from the inherited font, and each attribute present replaces one field.
FontSpec Reader::font(const Node& n, const FontSpec& inherited) const
{
    FontSpec f = inherited;
    f.family = n.attrs.value(QStringLiteral("font-family"), f.family);
    f.size = number(n, QStringLiteral("font-size"), f.size);
    f.bold = flag(n, QStringLiteral("bold"), f.bold);
    f.italic = flag(n, QStringLiteral("italic"), f.italic);
    f.underline = flag(n, QStringLiteral("underline"), f.underline);
    // The check runs on the resulting size, so a size that is zero or below fails whether it was
    // given here or inherited.
    if (f.size <= 0)
        fail(n, QStringLiteral("font-size must be above zero"));
    return f;
}

// Sets the page from the named size, then lets width and height override it. Both are in
// millimetres for the portrait sheet. The margin attribute sets all four sides before each
// margin-* overrides its own side, so the order of these steps decides which value wins.
void Reader::readPage(const Node& n, PageDef& page) const
{
    static const QHash<QString, QSizeF> sizes{
        {QStringLiteral("A4"), {210, 297}},       {QStringLiteral("A5"), {148, 210}},
        {QStringLiteral("Letter"), {215.9, 279.4}}, {QStringLiteral("Legal"), {215.9, 355.6}},
        {QStringLiteral("Folio"), {215.9, 330.2}},
    };
    if (n.attrs.contains(QStringLiteral("size"))) {
        const QString s = n.attrs.value(QStringLiteral("size"));
        if (!sizes.contains(s))
            fail(n, QStringLiteral("unknown page size \"%1\" (A4, A5, Letter, Legal, Folio)").arg(s));
        page.size = sizes.value(s);
    }
    page.size.setWidth(number(n, QStringLiteral("width"), page.size.width()));
    page.size.setHeight(number(n, QStringLiteral("height"), page.size.height()));
    // The orientation defaults to portrait whatever the PageDef held before.
    page.landscape = choice<bool>(n, QStringLiteral("orientation"), QStringLiteral("portrait"),
                                  {{QStringLiteral("portrait"), false}, {QStringLiteral("landscape"), true}});
    const double all = number(n, QStringLiteral("margin"), -1);
    if (all >= 0)
        page.margins = QMarginsF(all, all, all, all);
    page.margins.setLeft(number(n, QStringLiteral("margin-left"), page.margins.left()));
    page.margins.setTop(number(n, QStringLiteral("margin-top"), page.margins.top()));
    page.margins.setRight(number(n, QStringLiteral("margin-right"), page.margins.right()));
    page.margins.setBottom(number(n, QStringLiteral("margin-bottom"), page.margins.bottom()));
    // The room is checked on the oriented sheet. For example, A4 landscape is 297×210, and margins
    // of 10 leave 277×190, which passes.
    const QSizeF s = page.oriented();
    if (s.width() - page.margins.left() - page.margins.right() <= 0
        || s.height() - page.margins.top() - page.margins.bottom() <= 0)
        fail(n, QStringLiteral("the margins leave no room on the page"));
}

ParameterDef Reader::readParameter(const Node& n) const
{
    static const QHash<QString, ParamType> types{
        {QStringLiteral("text"), ParamType::Text},       {QStringLiteral("number"), ParamType::Number},
        {QStringLiteral("integer"), ParamType::Integer}, {QStringLiteral("date"), ParamType::Date},
        {QStringLiteral("boolean"), ParamType::Boolean},
    };
    ParameterDef p;
    p.name = n.attrs.value(QStringLiteral("name"));
    // The name must read as "{?Name}". The size test refuses "{?}", while "{?x}" passes.
    if (!p.name.startsWith(QLatin1String("{?")) || !p.name.endsWith(QLatin1Char('}')) || p.name.size() < 4)
        fail(n, QStringLiteral("a parameter is named like {?Name}, not \"%1\"").arg(p.name));
    const QString type = n.attrs.value(QStringLiteral("type"), QStringLiteral("text"));
    if (!types.contains(type))
        fail(n, QStringLiteral("unknown parameter type \"%1\"").arg(type));
    p.type = types.value(type);
    p.prompt = n.attrs.value(QStringLiteral("prompt"));
    p.defaultValue = n.attrs.value(QStringLiteral("default"));
    p.endOfDay = flag(n, QStringLiteral("end-of-day"), false);
    return p;
}

// The format kind defaults to "auto". Absent numeric and flag attributes take fixed defaults:
// decimals -1, thousands on, blank-zero off, negatives with a minus.
void Reader::readFormat(const Node& n, FormatSpec& f) const
{
    static const QHash<QString, FormatKind> kinds{
        {QStringLiteral("auto"), FormatKind::Auto},     {QStringLiteral("text"), FormatKind::Text},
        {QStringLiteral("number"), FormatKind::Number}, {QStringLiteral("integer"), FormatKind::Integer},
        {QStringLiteral("money"), FormatKind::Money},   {QStringLiteral("date"), FormatKind::Date},
        {QStringLiteral("datetime"), FormatKind::DateTime},
    };
    const QString kind = n.attrs.value(QStringLiteral("format"), QStringLiteral("auto"));
    if (!kinds.contains(kind))
        fail(n, QStringLiteral("unknown format \"%1\"").arg(kind));
    f.kind = kinds.value(kind);
    // The number is truncated by int(), so decimals="2.7" gives 2.
    f.decimals = int(number(n, QStringLiteral("decimals"), -1));
    if (f.decimals > 6)
        fail(n, QStringLiteral("at most 6 decimals"));
    f.thousands = flag(n, QStringLiteral("thousands"), true);
    f.pattern = n.attrs.value(QStringLiteral("pattern"));
    f.blankZero = flag(n, QStringLiteral("blank-zero"), false);
    f.parentheses = choice<bool>(n, QStringLiteral("negative"), QStringLiteral("minus"),
                                 {{QStringLiteral("minus"), false}, {QStringLiteral("parentheses"), true}});
    f.prefix = n.attrs.value(QStringLiteral("prefix"));
    f.suffix = n.attrs.value(QStringLiteral("suffix"));
}

// Turns a sum or count into the index of an accumulator in def.accumulators. count="*" counts
// rows. Anything else must be exactly one {Column}. reset picks the report, the page, or a named
// group; groups are all declared in readReport's first pass, so any group of the layout is found.
int Reader::accumulatorFor(const Node& n, Aggregate kind, const QString& of, Definition& def) const
{
    AccumulatorDef a;
    a.kind = kind;
    if (kind == Aggregate::Count && of == QLatin1String("*")) {
        a.countAll = true;
    } else {
        const Template t = templ(n, of, def);
        const Ref* ref = t.singleRef();
        if (!ref || (ref->kind != Ref::Kind::Column))
            fail(n, QStringLiteral("a sum or count takes one column, written {Column}"));
        a.of = *ref;
        a.countAll = false;
    }
    const QString reset = n.attrs.value(QStringLiteral("reset"), QStringLiteral("report"));
    if (reset == QLatin1String("report")) {
        a.scope = ScopeReport;
    } else if (reset == QLatin1String("page")) {
        a.scope = ScopePage;
    } else {
        a.scope = def.groupIndex(reset);
        if (a.scope < 0)
            fail(n, QStringLiteral("reset=\"%1\" names no group of this layout").arg(reset));
    }
    // An existing accumulator with the same kind, scope, countAll and column is reused. Two fields
    // summing {qty} per one group therefore share one index.
    for (int i = 0; i < def.accumulators.size(); ++i) {
        const AccumulatorDef& b = def.accumulators[i];
        if (b.kind == a.kind && b.scope == a.scope && b.countAll == a.countAll && b.of.name == a.of.name)
            return i;
    }
    def.accumulators.append(a);
    return int(def.accumulators.size()) - 1;
}

// The special values a data set's SQL may use: those known before any page.
bool sqlSpecial(Special s)
{
    return s == Special::CompanyName || s == Special::CompanyAddress || s == Special::Title || s == Special::PrintDate
        || s == Special::SessionKey;
}

// Maps a layout word to a zint symbology. An unknown word gives 0, which readElement treats as an
// unknown type.
int symbologyOf(const QString& type)
{
    static const QHash<QString, int> types{
        {QStringLiteral("code128"), BARCODE_CODE128},   {QStringLiteral("code39"), BARCODE_CODE39},
        {QStringLiteral("ean13"), BARCODE_EANX},        {QStringLiteral("upca"), BARCODE_UPCA},
        {QStringLiteral("interleaved2of5"), BARCODE_C25INTER}, {QStringLiteral("qrcode"), BARCODE_QRCODE},
        {QStringLiteral("datamatrix"), BARCODE_DATAMATRIX}, {QStringLiteral("pdf417"), BARCODE_PDF417},
    };
    return types.value(type, 0);
}

// The tag name picks the kind. Position, size, font, colours, format and alignment are read for
// every kind before the kind's own attributes.
ElementDef Reader::readElement(const Node& n, const BandDef& band, Definition& def, const FontSpec& inherited)
{
    static const QHash<QString, ElementDef::Kind> kinds{
        {QStringLiteral("text"), ElementDef::Kind::Text},       {QStringLiteral("field"), ElementDef::Kind::Field},
        {QStringLiteral("line"), ElementDef::Kind::Line},       {QStringLiteral("box"), ElementDef::Kind::Box},
        {QStringLiteral("image"), ElementDef::Kind::Image},     {QStringLiteral("barcode"), ElementDef::Kind::Barcode},
        {QStringLiteral("subreport"), ElementDef::Kind::Subreport},
    };
    if (!kinds.contains(n.name))
        fail(n, QStringLiteral("unknown element <%1> in a band").arg(n.name));
    ElementDef e;
    e.kind = kinds.value(n.name);
    e.name = n.attrs.value(QStringLiteral("name"));
    const double x = number(n, QStringLiteral("x"), 0);
    const double y = number(n, QStringLiteral("y"), 0);
    // A missing height reaches the band's bottom: in a 10 mm band with y="4", the height is 6.
    e.rect = QRectF(x, y, number(n, QStringLiteral("width"), 0), number(n, QStringLiteral("height"), band.height - y));
    e.font = font(n, inherited);
    e.color = colour(n, QStringLiteral("color"), Qt::black);
    e.fill = colour(n, QStringLiteral("fill"), QColor());
    e.caption = n.attrs.value(QStringLiteral("caption"));
    // exportFlag is set only when the attribute is present; otherwise it keeps ElementDef's own
    // value.
    if (n.attrs.contains(QStringLiteral("export")))
        e.exportFlag = flag(n, QStringLiteral("export"), true) ? 1 : 0;
    readFormat(n, e.format);

    // grow is read before the alignment because it picks the default valign: top for a growing
    // element, middle otherwise.
    e.grow = flag(n, QStringLiteral("grow"), false);
    e.align = choice<int>(n, QStringLiteral("align"), QStringLiteral("left"),
                          {{QStringLiteral("left"), Qt::AlignLeft}, {QStringLiteral("center"), Qt::AlignHCenter},
                           {QStringLiteral("right"), Qt::AlignRight}})
              | choice<int>(n, QStringLiteral("valign"), e.grow ? QStringLiteral("top") : QStringLiteral("middle"),
                            {{QStringLiteral("top"), Qt::AlignTop}, {QStringLiteral("middle"), Qt::AlignVCenter},
                             {QStringLiteral("bottom"), Qt::AlignBottom}});

    switch (e.kind) {
    case ElementDef::Kind::Text:
        // A text element prints its own trimmed content as a template.
        e.value = templ(n, n.text.trimmed(), def);
        break;
    case ElementDef::Kind::Field:
        // sum is checked before count, so an element with both attributes sums.
        if (n.attrs.contains(QStringLiteral("sum"))) {
            e.aggregate = Aggregate::Sum;
            e.accumulator = accumulatorFor(n, Aggregate::Sum, n.attrs.value(QStringLiteral("sum")), def);
        } else if (n.attrs.contains(QStringLiteral("count"))) {
            e.aggregate = Aggregate::Count;
            e.accumulator = accumulatorFor(n, Aggregate::Count, n.attrs.value(QStringLiteral("count")), def);
        } else {
            e.value = templ(n, n.attrs.value(QStringLiteral("value")), def);
            // A plain field must be one reference of any kind, with no literal text around it.
            if (!e.value.singleRef())
                fail(n, QStringLiteral("a field shows one value, written value=\"{Column}\""));
        }
        break;
    case ElementDef::Kind::Line:
        // The "width" attribute also gave e.rect's width above; for a line it is read again as the
        // pen width, default 0.2.
        e.line = QLineF(number(n, QStringLiteral("x1"), 0), number(n, QStringLiteral("y1"), 0),
                        number(n, QStringLiteral("x2"), 0), number(n, QStringLiteral("y2"), 0));
        e.penWidth = number(n, QStringLiteral("width"), 0.2);
        break;
    case ElementDef::Kind::Box:
        e.penWidth = number(n, QStringLiteral("border"), 0.2);
        break;
    case ElementDef::Kind::Image: {
        const QString src = n.attrs.value(QStringLiteral("src"));
        // A path starting with ":" is a Qt resource. Any other path is taken relative to the
        // layout file's folder, not the working folder.
        const QString file = src.startsWith(QLatin1Char(':')) ? src : QFileInfo(path_).dir().filePath(src);
        if (!e.image.load(file))
            fail(n, QStringLiteral("cannot read the image \"%1\"").arg(src));
        e.keepAspect = flag(n, QStringLiteral("keep-aspect"), true);
        break;
    }
    case ElementDef::Kind::Barcode:
        e.symbology = symbologyOf(n.attrs.value(QStringLiteral("type"), QStringLiteral("code128")));
        if (!e.symbology)
            fail(n, QStringLiteral("unknown barcode type \"%1\"").arg(n.attrs.value(QStringLiteral("type"))));
        e.value = templ(n, n.attrs.value(QStringLiteral("value")), def);
        e.showText = flag(n, QStringLiteral("show-text"), true);
        break;
    // The subreport's body is read by readReport with this layout's page and the band's font. Its
    // <link> children, which readReport skips, bind its parameters to values worked out in the
    // outer report. The subreport is registered after it is read, and a second one with the same
    // name fails.
    case ElementDef::Kind::Subreport: {
        e.name = n.attrs.value(QStringLiteral("name"));
        if (e.name.isEmpty())
            fail(n, QStringLiteral("a subreport needs a name"));
        if (def.subreport(e.name))
            fail(n, QStringLiteral("a second subreport named \"%1\"").arg(e.name));
        e.subreport = readReport(n, &def.page, inherited);
        e.subreport->name = e.name;
        for (const Node& c : n.children) {
            if (c.name != QLatin1String("link"))
                continue;
            ElementDef::Link link;
            link.parameter = e.subreport->parameterIndex(c.attrs.value(QStringLiteral("parameter")));
            if (link.parameter < 0)
                fail(c, QStringLiteral("the subreport has no parameter %1").arg(c.attrs.value(QStringLiteral("parameter"))));
            // The link value is a template of the outer definition, so it may name the outer
            // report's columns and parameters.
            link.value = templ(c, c.attrs.value(QStringLiteral("value")), def);
            e.links.append(link);
        }
        def.subreports.append({e.name, e.subreport});
        break;
    }
    }
    return e;
}

void Reader::readBand(const Node& n, BandDef& band, Definition& def, const FontSpec& inherited)
{
    // Each band of a definition may appear once.
    if (band.present)
        fail(n, QStringLiteral("a second <%1>").arg(n.name));
    band.present = true;
    band.height = number(n, QStringLiteral("height"), 0);
    if (band.height < 0)
        fail(n, QStringLiteral("a band's height cannot be negative"));
    band.newPageBefore = flag(n, QStringLiteral("new-page-before"), false);
    band.newPageAfter = flag(n, QStringLiteral("new-page-after"), false);
    // The band's own font attributes are applied on top of the inherited font, and the result is
    // passed to its elements.
    const FontSpec f = font(n, inherited);
    for (const Node& c : n.children) {
        band.elements.append(readElement(c, band, def, f));
        // hasGrow ends true when at least one element of the band grows.
        band.hasGrow = band.hasGrow || band.elements.last().grow;
    }
}

// Reads in three passes over the children. The first reads declarations (page, font, parameters,
// data sets, groups). The second parses each data set's SQL, which can then name parameters
// declared after it. The third reads bands, whose templates need all the declarations.
std::shared_ptr<Definition> Reader::readReport(const Node& root, const PageDef* parentPage, const FontSpec& parentFont)
{
    auto def = std::make_shared<Definition>();
    def->file = path_;
    // The name defaults to the file's base name, so "rptItemClass.rpt" gives "rptItemClass".
    def->name = root.attrs.value(QStringLiteral("name"), QFileInfo(path_).completeBaseName());
    def->title = root.attrs.value(QStringLiteral("title"));
    // A subreport starts from its parent's page and may not set its own.
    if (parentPage)
        def->page = *parentPage;
    FontSpec baseFont = parentFont;

    // Declarations first: bands refer to them.
    for (const Node& c : root.children) {
        if (c.name == QLatin1String("page")) {
            if (parentPage)
                fail(c, QStringLiteral("a subreport prints on its report's pages"));
            readPage(c, def->page);
        } else if (c.name == QLatin1String("font")) {
            baseFont = font(c, baseFont);
            // After font() reads font-family and font-size, a <font> element's family and size
            // attributes are applied on top and win when both forms are given.
            baseFont.family = c.attrs.value(QStringLiteral("family"), baseFont.family);
            baseFont.size = number(c, QStringLiteral("size"), baseFont.size);
        } else if (c.name == QLatin1String("parameter")) {
            ParameterDef p = readParameter(c);
            if (def->parameterIndex(p.name) >= 0)
                fail(c, QStringLiteral("a second parameter %1").arg(p.name));
            def->parameters.append(p);
        } else if (c.name == QLatin1String("dataset")) {
            DataSetDef d;
            d.name = c.attrs.value(QStringLiteral("name"));
            d.sql = c.text.trimmed();
            if (d.name.isEmpty() || d.name.contains(QLatin1Char('.')))
                fail(c, QStringLiteral("a data set needs a name without a point"));
            if (def->dataSetIndex(d.name) >= 0)
                fail(c, QStringLiteral("a second data set named %1").arg(d.name));
            if (d.sql.isEmpty())
                fail(c, QStringLiteral("the data set %1 has no SQL").arg(d.name));
            def->dataSets.append(d);
        } else if (c.name == QLatin1String("group")) {
            GroupDef g;
            g.name = c.attrs.value(QStringLiteral("name"));
            g.key = c.attrs.value(QStringLiteral("key")).toLower();
            if (g.name.isEmpty() || g.key.isEmpty())
                fail(c, QStringLiteral("a group needs a name and a key column"));
            if (def->groupIndex(g.name) >= 0)
                fail(c, QStringLiteral("a second group named %1").arg(g.name));
            g.repeatHeader = flag(c, QStringLiteral("repeat-header"), false);
            def->groups.append(g);
        }
    }
    // Templates may name data sets and parameters declared anywhere.
    for (int i = 0; i < def->dataSets.size(); ++i) {
        DataSetDef& d = def->dataSets[i];
        // Looks up the data set's own node only so that errors name its line; duplicate names were
        // already refused.
        const Node* at = &root;
        for (const Node& c : root.children)
            if (c.name == QLatin1String("dataset") && c.attrs.value(QStringLiteral("name")) == d.name)
                at = &c;
        d.query = templ(*at, d.sql, *def, true);
        // SQL may hold parameters, the macros, and only those special values that sqlSpecial
        // allows; column or data-set references fail.
        for (const Template::Chunk& p : d.query.chunks)
            if (p.isRef && p.ref.kind != Ref::Kind::Parameter && p.ref.kind != Ref::Kind::Special
                && p.ref.kind != Ref::Kind::Macro)
                fail(*at, QStringLiteral("SQL takes {?Parameter} and {@Special} values only, not %1").arg(p.ref.text));
            else if (p.isRef && p.ref.kind == Ref::Kind::Special && !sqlSpecial(Special(p.ref.index)))
                fail(*at, QStringLiteral("%1 is not known when the data is read").arg(p.ref.text));
    }
    // Counts groups in this pass to pair each <group> with the GroupDef appended for it, in the
    // same order, by the first pass.
    int g = 0;
    for (const Node& c : root.children) {
        if (c.name == QLatin1String("report-header")) {
            readBand(c, def->reportHeader, *def, baseFont);
        } else if (c.name == QLatin1String("page-header") || c.name == QLatin1String("page-footer")) {
            if (parentPage)
                fail(c, QStringLiteral("a subreport has no page bands"));
            readBand(c, c.name == QLatin1String("page-header") ? def->pageHeader : def->pageFooter, *def, baseFont);
        } else if (c.name == QLatin1String("detail")) {
            readBand(c, def->detail, *def, baseFont);
            if (c.attrs.contains(QStringLiteral("dataset"))) {
                def->detailDataSet = def->dataSetIndex(c.attrs.value(QStringLiteral("dataset")));
                if (def->detailDataSet < 0)
                    fail(c, QStringLiteral("no data set named %1").arg(c.attrs.value(QStringLiteral("dataset"))));
            }
        } else if (c.name == QLatin1String("report-footer")) {
            readBand(c, def->reportFooter, *def, baseFont);
        } else if (c.name == QLatin1String("group")) {
            GroupDef& group = def->groups[g++];
            const FontSpec gf = font(c, baseFont);
            // The label defaults to the key as a column reference: key="Category" was lowered,
            // giving "{category}".
            group.label = templ(c, c.attrs.value(QStringLiteral("label"), QLatin1Char('{') + group.key + QLatin1Char('}')), *def);
            for (const Node& b : c.children) {
                if (b.name == QLatin1String("header"))
                    readBand(b, group.header, *def, gf);
                else if (b.name == QLatin1String("footer"))
                    readBand(b, group.footer, *def, gf);
                else
                    fail(b, QStringLiteral("a group holds <header> and <footer>, not <%1>").arg(b.name));
            }
        } else if (c.name != QLatin1String("page") && c.name != QLatin1String("font") && c.name != QLatin1String("parameter")
                   && c.name != QLatin1String("dataset") && c.name != QLatin1String("link")) {
            fail(c, QStringLiteral("unknown element <%1>").arg(c.name));
        }
    }
    // A detail band without a dataset attribute reads the first data set.
    if (def->detailDataSet < 0 && !def->dataSets.isEmpty())
        def->detailDataSet = 0;
    if (!def->groups.isEmpty() && def->detailDataSet < 0)
        fail(root, QStringLiteral("groups need a data set"));
    return def;
}

// Matches "@Year(expr)" or "@Month(expr)" whose parentheses hold at least one non-space character.
// The second capture is the text inside, which may span lines.
const QRegularExpression& macroPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^@(Year|Month)\\s*\\((.*\\S.*)\\)$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

} // namespace

// Scans the text one character at a time. "{{" and "}}" print a single brace, and a lone "}"
// prints as itself. "{" opens a reference that ends at the next "}", so references do not nest.
// For example, "Total: {Qty} {{x}}" gives the literal "Total: ", the column "qty", then the
// literal " {x}".
Template parseTemplate(const QString& text, const Definition& def)
{
    static const QHash<QString, Special> specials{
        {QStringLiteral("CompanyName"), Special::CompanyName}, {QStringLiteral("CompanyAddress"), Special::CompanyAddress},
        {QStringLiteral("Title"), Special::Title},             {QStringLiteral("PrintDate"), Special::PrintDate},
        {QStringLiteral("PageNumber"), Special::PageNumber},   {QStringLiteral("TotalPages"), Special::TotalPages},
        {QStringLiteral("PageNofM"), Special::PageNofM},       {QStringLiteral("Selection"), Special::Selection},
        {QStringLiteral("SessionKey"), Special::SessionKey},   {QStringLiteral("RecordNumber"), Special::RecordNumber},
    };
    Template t;
    QString literal;
    auto flush = [&] {
        if (!literal.isEmpty()) {
            Template::Chunk p;
            p.literal = literal;
            t.chunks.append(p);
            literal.clear();
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if ((c == QLatin1Char('{') || c == QLatin1Char('}')) && i + 1 < text.size() && text[i + 1] == c) {
            literal += c; // "{{" and "}}" print one brace
            ++i;
            continue;
        }
        if (c != QLatin1Char('{')) {
            literal += c;
            continue;
        }
        const qsizetype end = text.indexOf(QLatin1Char('}'), i);
        if (end < 0)
            throw ReportError(QStringLiteral("\"{\" without \"}\" in \"%1\"").arg(text));
        const QString inner = text.mid(i + 1, end - i - 1).trimmed();
        Ref ref;
        ref.text = text.mid(i, end - i + 1);
        // The kinds are tried in this order: {?parameter}, macro, {@special}, {set.column}, plain
        // column. The macro comes before "@" so that "@Year(...)" is not taken for an unknown
        // special value.
        if (inner.startsWith(QLatin1Char('?'))) {
            ref.kind = Ref::Kind::Parameter;
            ref.name = QLatin1Char('{') + inner + QLatin1Char('}');
            ref.index = def.parameterIndex(ref.name);
            if (ref.index < 0)
                throw ReportError(QStringLiteral("%1 is not a parameter of this layout").arg(ref.name));
        } else if (const auto macro = macroPattern().match(inner); macro.hasMatch()) {
            ref.kind = Ref::Kind::Macro;
            ref.name = macro.captured(1);
            ref.index = int(ref.name == QLatin1String("Year") ? SqlMacro::Year : SqlMacro::Month);
            ref.column = macro.captured(2).trimmed();
        } else if (inner.startsWith(QLatin1Char('@'))) {
            ref.kind = Ref::Kind::Special;
            ref.name = inner.mid(1);
            if (!specials.contains(ref.name))
                throw ReportError(QStringLiteral("%1 is not a special value").arg(ref.text));
            ref.index = int(specials.value(ref.name));
            // Flags templates that need the page count, which is known only after every page is
            // laid out.
            if (ref.index == int(Special::TotalPages) || ref.index == int(Special::PageNofM))
                t.usesTotalPages = true;
        } else if (inner.contains(QLatin1Char('.'))) {
            ref.kind = Ref::Kind::DataSet;
            // "Stock.Item.Qty" gives the set "Stock" and the column "item.qty": everything after
            // the first point, lowered; the set's name keeps its case.
            ref.name = inner.section(QLatin1Char('.'), 0, 0);
            ref.column = inner.section(QLatin1Char('.'), 1).toLower();
            if (def.dataSetIndex(ref.name) < 0)
                throw ReportError(QStringLiteral("%1 names no data set of this layout").arg(ref.text));
        } else {
            if (inner.isEmpty())
                throw ReportError(QStringLiteral("an empty {} in \"%1\"").arg(text));
            ref.kind = Ref::Kind::Column;
            ref.name = inner.toLower();
        }
        // Pending literal text is emitted first, so the chunks keep the text's order.
        flush();
        Template::Chunk p;
        p.isRef = true;
        p.ref = ref;
        t.chunks.append(p);
        // The loop's ++i then steps past the closing brace.
        i = end;
    }
    flush();
    return t;
}

// The document's root must be <report>. The top level has no parent page and starts from a default
// FontSpec.
std::shared_ptr<Definition> parseLayout(const QByteArray& xml, const QString& path)
{
    const Node root = readTree(xml, path);
    if (root.name != QLatin1String("report"))
        throw ReportError(QStringLiteral("%1: the layout starts with <report>, not <%2>").arg(path, root.name));
    return Reader(path).readReport(root, nullptr, FontSpec());
}

std::shared_ptr<Definition> parseLayoutFile(const QString& path)
{
    QFile f(path);
    // The message carries Qt's reason for the failed open.
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Cannot open the report file %1: %2").arg(path, f.errorString()));
    return parseLayout(f.readAll(), path);
}

} // namespace report
