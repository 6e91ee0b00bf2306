/*
 * Fills combo boxes with name and code pairs and reads or sets the choice by code, which is kept
 * in each item's data. The loaders differ in how a failure shows. LoadTerms and LoadCurrency run
 * their query through quietly and show a critical message when it reports failure. LoadItemClass
 * runs through guarded with a caption. The purchase-type, card-type and kit loaders let failures
 * reach the caller.
 */
#include "app/shared/code_lists.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/shared/shared_procedures.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace app {

QString comboCode(const QComboBox* combo)
{
    // A null combo and no choice (index -1) both give "". The code is trimmed, so padding around a
    // stored code never reaches callers.
    if (!combo || combo->currentIndex() < 0)
        return {};
    return combo->currentData().toString().trimmed();
}

bool selectComboCode(QComboBox* combo, const QString& code)
{
    // findData gives -1 when no item carries the code, and an empty code is never looked up. Both
    // cases therefore clear the choice through index -1.
    const int index = code.isEmpty() ? -1 : combo->findData(code);
    combo->setCurrentIndex(index);
    return index >= 0;
}

bool fillCombo(QComboBox* combo, const std::vector<db::Row>& rows, const QString& textColumn, const QString& codeColumn)
{
    // Returning before clear() means an empty result keeps the earlier items and choice.
    if (rows.empty())
        return false;
    {
        // Blocking signals while clearing and adding keeps change handlers from firing for each
        // intermediate item. The setCurrentIndex(-1) below runs after the blocker ends, so
        // listeners do see the cleared choice.
        const QSignalBlocker quiet(combo);
        combo->clear();
        for (const db::Row& row : rows)
            combo->addItem(row.text(textColumn), row.text(codeColumn));
    }
    combo->setCurrentIndex(-1);
    return true;
}

namespace {

// The first entry is chosen when the list was filled; nothing otherwise.
void fillChoosingFirst(
    QComboBox* combo, const std::vector<db::Row>& rows, const QString& textColumn, const QString& codeColumn)
{
    // Clearing first means an empty result leaves the old items with nothing chosen, rather than
    // with the old choice.
    combo->setCurrentIndex(-1);
    if (fillCombo(combo, rows, textColumn, codeColumn))
        combo->setCurrentIndex(0);
}

void critical(const QString& text)
{
    Prompt::message(text, {}, Prompt::Icon::Critical);
}

} // namespace

void LoadTerms(QComboBox* combo)
{
    // An empty terms table leaves the combo unchanged and shows no message, since fillCombo's
    // result is not used.
    const bool loaded = quietly(
        [&] {
            fillCombo(combo,
                session().database().select(
                    QStringLiteral("SELECT DISTINCT COALESCE(Terms, '') AS Terms, COALESCE(TermsID, 0) AS TermsID "
                                   "FROM tbInvTerms WHERE Status = 'A' ORDER BY Terms, TermsID")),
                QStringLiteral("Terms"), QStringLiteral("TermsID"));
        },
        "LoadTerms");
    if (!loaded)
        critical(QStringLiteral("Error loading Terms Table..."));
}

void LoadPUType(QComboBox* combo)
{
    fillChoosingFirst(combo, sp_Inv_PUTypeList_TransactionOnly(session().database()), QStringLiteral("TransType"),
        QStringLiteral("PU_ID"));
}

void LoadCardType(QComboBox* combo)
{
    fillChoosingFirst(
        combo, sp_Inv_LoadCardType(session().database()), QStringLiteral("CardType"), QStringLiteral("CardTypeID"));
}

void LoadKit(QComboBox* combo)
{
    fillChoosingFirst(combo, sp_Inv_LoadKit(session().database()), QStringLiteral("Kit"), QStringLiteral("KitID"));
}

void LoadItemClass(QComboBox* combo)
{
    // The choice is cleared first so it stays cleared when no starter exists or the starter is not
    // in the list.
    combo->setCurrentIndex(-1);
    guarded(
        [&] {
            db::Database& db = session().database();
            fillCombo(combo,
                db.select(QStringLiteral("SELECT ItemClassificationName, ItemClassificationID FROM tbInvClassification "
                                         "WHERE Status = 'A' ORDER BY ItemClassificationName, ItemClassificationID")),
                QStringLiteral("ItemClassificationName"), QStringLiteral("ItemClassificationID"));
            // ORDER BY with LIMIT 1 picks the lowest ID when several classifications are marked as
            // starter.
            const auto starter = db.selectOne(
                QStringLiteral("SELECT ItemClassificationID FROM tbInvClassification "
                               "WHERE Starter = 1 ORDER BY ItemClassificationID LIMIT 1"));
            if (starter)
                selectComboCode(combo, starter->text(QStringLiteral("ItemClassificationID")));
        },
        QStringLiteral("Called from: Sub LoadItemClass -"));
}

void LoadCurrency(QComboBox* combo)
{
    // The window object outlives its closing, so a second load must not
    // list every currency twice.
    combo->clear();
    // The peso entry is added before the query, so it is at index 0 even when the query fails.
    combo->addItem(QStringLiteral("Philippine Peso"), QStringLiteral("0"));
    const bool loaded = quietly(
        [&] {
            const auto rows = session().database().select(
                QStringLiteral("SELECT COALESCE(Currency, '') AS Currency, COALESCE(ValueInPeso, 0) AS VIP, CurrencyID "
                               "FROM tbInvCurrency ORDER BY CurrencyID"));
            for (const db::Row& row : rows) {
                const qint64 id = row.integer(QStringLiteral("CurrencyID"));
                // Positive IDs show their value to two decimals, e.g. a value of 56.5 shows as "(P
                // 56.50)". Rows with ID 0 or below show the bare name and share code "0" with the
                // peso entry.
                if (id > 0)
                    combo->addItem(QStringLiteral("%1 (P %2)")
                                       .arg(row.text(QStringLiteral("Currency")),
                                           QString::number(row.number(QStringLiteral("VIP")), 'f', 2)),
                        QString::number(id));
                else
                    combo->addItem(row.text(QStringLiteral("Currency")), QStringLiteral("0"));
            }
        },
        "LoadCurrency");
    if (!loaded)
        critical(QStringLiteral("Error loading Currency Table..."));
    // Index 0 is the peso entry, since it was the first item added after clear().
    combo->setCurrentIndex(0);
}

} // namespace app
