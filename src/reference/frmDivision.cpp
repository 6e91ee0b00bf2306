/*
 * A division picker dialog made of a search box and a grid over a ListingModel. Pressing Enter in
 * the search box runs RefreshList: by code when the text is a number, otherwise by name prefix,
 * and only active divisions are returned. Enter in the grid, or the OK button, runs
 * DivisionChoose, which emits divisionChosen with the current row's code and name. The dialog
 * closes after OK even when nothing was emitted.
 */
#include "reference/frmDivision.h"

#include "app/ErrorHandling.h"
#include "app/Session.h"
#include "app/shell/WindowOpener.h"
#include "app/forms/ListingModel.h"
#include "app/forms/entry_rules.h"
#include "app/forms/form_helpers.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace reference {

using app::shell::twips;

frmDivision::frmDivision(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDivision"));
    setWindowTitle(QStringLiteral("Division List"));
    Label1 = forms::newCaption(QStringLiteral("&Search"), QStringLiteral("#000080"), true);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(QFont(QStringLiteral("Arial"), 9));
    txtSearch = forms::newBox(QStringLiteral("txtSearch"));
    Label1->setBuddy(txtSearch);
    model_ = new forms::ListingModel(this);
    grdListing = forms::newGrid(QStringLiteral("grdListing"), model_);
    cmdSave = forms::newButton(QStringLiteral("cmdSave"), QStringLiteral("&OK"));
    cmdCancel = forms::newButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    // The dialog closes whether or not DivisionChoose emitted anything.
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        DivisionChoose();
        close();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);

    auto* search = new QHBoxLayout;
    search->addWidget(Label1);
    search->addWidget(txtSearch, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(grdListing, 1);
    layout->addLayout(buttons);
    // The dialog keeps its twip size unless its contents need more, and then it grows to sizeHint.
    setFixedSize(QSize(twips(5565), twips(3975)).expandedTo(sizeHint()));

    // Both widgets are filtered so that Enter reaches eventFilter before the box or grid handles
    // it.
    txtSearch->installEventFilter(this);
    grdListing->installEventFilter(this);
}

void frmDivision::RefreshList(int mode)
{
    const QString text = txtSearch->text().trimmed();
    std::vector<db::Row> rows;
    // rows is assigned only when the select returns, so anything that ends the lambda early leaves
    // the list empty and the grid cleared below.
    app::guarded(
        [&] {
            db::Database& db = app::session().database();
            const QString head = QStringLiteral("SELECT DivisionID, DivisionName, Status FROM tbInvDivision WHERE ");
            const QString tail = QStringLiteral(" AND Status = 'A' ORDER BY DivisionName");
            // Mode 1 escapes the typed text and appends %, so "Ph" becomes the pattern "Ph%". Any
            // other mode matches DivisionID exactly to the text.
            rows = mode == 1 ? db.select(head + db.dialect().likeInsensitive(QStringLiteral("DivisionName")) + tail,
                                         {db::Dialect::escapeLike(text) + QLatin1Char('%')})
                             : db.select(head + QStringLiteral("DivisionID = ?") + tail, {text});
        },
        {}, this);
    if (rows.empty()) {
        model_->clear();
        return;
    }
    model_->setRows({QStringLiteral("DivisionID"), QStringLiteral("DivisionName"), QStringLiteral("Status")}, rows);
    grdListing->setColumnWidth(1, twips(3000));
    // The first row is made current so that DivisionChoose has a row to read.
    grdListing->setCurrentIndex(model_->index(0, 0));
}

int frmDivision::rowCount() const
{
    return model_->rowCount();
}

void frmDivision::DivisionChoose()
{
    const QModelIndex current = grdListing->currentIndex();
    // With no current index, row 0 is used. On an empty model its code is not a number, so nothing
    // is emitted.
    const int row = current.isValid() ? current.row() : 0;
    const QString code = model_->textAt(row, 0);
    if (!forms::typedNumber(code))
        return;
    emit divisionChosen(code, model_->textAt(row, 1));
}

bool frmDivision::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtSearch)
                RefreshList(forms::typedNumber(txtSearch->text()) ? 2 : 1);
            else if (watched == grdListing)
                cmdSave->click();
            // Enter is consumed in both watched widgets, so it never reaches the dialog's default
            // handling.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace reference
