#pragma once

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

// A report layout as read from its file: what to query, which bands to
// print and where each element sits. Lengths are millimetres; font sizes
// are points. See reports/README.md for the file format.
namespace report {

enum class ParamType { Text, Number, Integer, Date, Boolean };

struct ParameterDef {
    QString name;           // as the layout names it, e.g. "{?SupplierID}"
    ParamType type = ParamType::Text;
    QString prompt;         // label in the printed selection; empty: not printed
    QString defaultValue;   // used when the caller gives no value ("today+30" for dates)
    bool endOfDay = false;  // a date bound as the last second of its day
};

// Values the engine supplies itself, written {@Name} in a layout.
enum class Special {
    CompanyName, CompanyAddress, Title, PrintDate, PageNumber, TotalPages, PageNofM, Selection,
    SessionKey, RecordNumber
};

// SQL text a data set writes once for both engines: {@Year(expr)} and
// {@Month(expr)} become the engine's own expression (db::Dialect).
enum class SqlMacro { Year, Month };

// One reference inside braces: a column of the detail row, a parameter, a
// special value, a column of the first row of another data set, or (in a
// data set's SQL only) a macro.
struct Ref {
    enum class Kind { Column, Parameter, Special, DataSet, Macro };
    Kind kind = Kind::Column;
    QString name;    // column (lower case), parameter name, or data set name
    QString column;  // DataSet refs: the column (lower case); macros: the SQL expression
    int index = -1;  // parameter index, Special or SqlMacro value
    QString text;    // as written, for messages
};

// Text with references: "Page {@PageNumber} of {@TotalPages}".
struct Template {
    struct Chunk {
        QString literal;
        bool isRef = false;
        Ref ref;
    };
    QList<Chunk> chunks;
    bool usesTotalPages = false;
    bool empty() const { return chunks.isEmpty(); }
    // The template is exactly one reference (so it keeps the value's type).
    const Ref* singleRef() const { return chunks.size() == 1 && chunks[0].isRef ? &chunks[0].ref : nullptr; }
};

enum class FormatKind { Auto, Text, Number, Integer, Money, Date, DateTime };

struct FormatSpec {
    FormatKind kind = FormatKind::Auto;
    int decimals = -1;        // -1: the kind's default
    bool thousands = true;    // group digits by thousands
    QString pattern;          // dates: Qt date pattern
    bool blankZero = false;   // print nothing for zero
    bool parentheses = false; // negative numbers in parentheses
    QString prefix, suffix;
};

struct FontSpec {
    QString family = QStringLiteral("DejaVu Sans");
    double size = 8;
    bool bold = false, italic = false, underline = false;
    QString key() const;
};

enum class Aggregate { None, Sum, Count };

// Where a running sum or count starts again.
inline constexpr int ScopeReport = -1;
inline constexpr int ScopePage = -2;

struct Definition;

struct ElementDef {
    enum class Kind { Text, Field, Line, Box, Image, Barcode, Subreport };
    Kind kind = Kind::Text;
    QString name;
    QRectF rect;            // relative to the band's top left
    QLineF line;            // lines only
    Template value;         // text, field value or barcode data
    Aggregate aggregate = Aggregate::None;
    int accumulator = -1;   // index into Definition::accumulators
    FormatSpec format;
    FontSpec font;
    int align = 0;          // Qt::Alignment flags
    bool grow = false;      // wraps and makes its band taller
    QColor color = Qt::black;
    QColor fill;            // invalid: no fill
    double penWidth = 0.2;
    // Spreadsheet export: detail texts and fields are columns unless
    // export="false"; group header ones only with export="true".
    QString caption;
    int exportFlag = -1; // -1 not said, 0 no, 1 yes
    // Images.
    QImage image;
    bool keepAspect = true;
    // Barcodes.
    int symbology = 0;
    bool showText = true;
    // Subreports.
    std::shared_ptr<Definition> subreport;
    struct Link {
        int parameter;      // index in the subreport's parameters
        Template value;     // evaluated on the row that prints the subreport
    };
    QList<Link> links;
};

struct BandDef {
    bool present = false;
    double height = 0;
    QList<ElementDef> elements;
    bool newPageBefore = false;
    bool newPageAfter = false;
    bool hasGrow = false;
};

struct GroupDef {
    QString name;
    QString key;           // column (lower case) whose change starts a new group
    Template label;        // text in the group tree
    BandDef header, footer;
    bool repeatHeader = false;
};

struct PageDef {
    QSizeF size{210, 297};
    bool landscape = false;
    QMarginsF margins{10, 10, 10, 10};
    QSizeF oriented() const { return landscape ? size.transposed() : size; }
};

struct DataSetDef {
    QString name;
    QString sql;
    Template query; // the SQL with its {?Parameter} and {@Special} references
};

struct AccumulatorDef {
    Aggregate kind = Aggregate::Sum;
    Ref of;                // the summed or counted column; empty name counts rows
    bool countAll = true;
    int scope = ScopeReport; // ScopeReport, ScopePage or a group index
};

struct Definition {
    QString name;
    QString title;
    QString file;          // the file it was read from
    PageDef page;
    QList<ParameterDef> parameters;
    QList<DataSetDef> dataSets;
    int detailDataSet = -1; // index of the data set the detail rows come from
    BandDef reportHeader, pageHeader, detail, pageFooter, reportFooter;
    QList<GroupDef> groups;
    QList<AccumulatorDef> accumulators;
    QList<std::pair<QString, std::shared_ptr<Definition>>> subreports;

    int parameterIndex(const QString& name) const;
    int dataSetIndex(const QString& name) const;
    int groupIndex(const QString& name) const;
    std::shared_ptr<Definition> subreport(const QString& name) const;
};

} // namespace report
