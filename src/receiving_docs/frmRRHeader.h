#pragma once

#include "app/forms/DocumentListWindow.h"
#include "db/Database.h"

class QCheckBox;

namespace receiving_docs {

struct PostingContext;
struct ConversionRun;

// The pending receiving reports ("PU", "Purchase Recording") or returns to
// supplier ("RS", "Return to Supplier") of the user's locations: New and
// Edit open their entry window by name, Print shows the document, Post
// posts it (then, for a report, offers its conversions and its print), and
// Delete removes it. One object per kind.
class frmRRHeader : public forms::DocumentListWindow {
    Q_OBJECT
    Q_PROPERTY(QString SummaryCode READ summaryCode WRITE setSummaryCode)
public:
    explicit frmRRHeader(QWidget* parent = nullptr);

    const QString& summaryCode() const { return summaryCode_; }
    void setSummaryCode(const QString& code) { summaryCode_ = code; }

    QCheckBox* chkShort;

    // The entry windows, by the names they are registered under.
    static constexpr const char* ReceivingEntry = "frmPurchaseRecording";
    static constexpr const char* ReturnEntry = "frmReturnToSupplier";

    // The grid's columns.
    enum Column {
        colRecordNumber = 0,
        colLocation,
        colSupplierName,
        colDocument,
        colTransDate,
        colTotalCost,
        colSupplierID,
        colPONumber,
        colRemarks,
        colPORecordNumber,
        colPurchaseType
    };

protected:
    forms::Listing entries(const db::Dialect& dialect) const override;
    QHash<int, int> columnWidths() const override;
    QList<int> centredColumns() const override { return {colTotalCost}; }
    QString displayText(int column, const QVariant& value) const override;
    QColor rowColour(int row) const override;
    Rights rights() const override;
    bool canOpenEntries() const override;
    void onLoad() override;
    void onNew() override;
    void onEdit() override;
    void onPrint() override;
    void onPost() override;
    void onDelete() override;
    void onRefresh() override;
    QString openLogText() const override;
    QString closeLogText() const override;

private:
    bool receiving() const { return summaryCode_ == QLatin1String("PU"); }
    QString entryWindow() const { return QLatin1String(receiving() ? ReceivingEntry : ReturnEntry); }
    qint64 recordNumber() const;
    QString documentNumber() const { return cellText(colDocument); }
    // Opens the entry window modally with its values set before it loads.
    void openEntry(const QList<QPair<const char*, QVariant>>& values);
    bool PostEntry(qint64 recordNumber);
    void ConvertDeliveryToPieces(qint64 recordNumber);
    void SaveKit(qint64 recordNumber);
    bool convert(ConversionRun (*apply)(db::Database&, qint64, const PostingContext&), const QList<qint64>& reports);
    // Offers the conversions that posted reports of the user's locations
    // still wait for, naming the reports.
    void offerPendingConversions();
    void showReceivingReport(const QString& reportFile, qint64 recordNumber);
    void alreadyPosted();

    QString summaryCode_ = QStringLiteral("PU");
};

} // namespace receiving_docs
