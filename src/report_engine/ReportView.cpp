/*
 * Shows the laid-out pages of a Document, with a toolbar for paging, zoom, print and export, and
 * an optional bookmark tree beside a scrolling page. setDocument stores the shared document,
 * rebuilds the tree from its bookmarks and shows the first page. Every page turn, tree click or
 * zoom change goes through showPage or setZoom, which clamp their input and pass document, page
 * and zoom to the single PageWidget inside the scroll area. Printing and exporting are not done
 * here; the view only emits printRequested or exportRequested with the chosen format.
 */
#include "report_engine/ReportView.h"

#include "report_engine/Painter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace report {

// Paints one page on a grey desk.
class PageWidget : public QWidget {
public:
    // Width in pixels of the grey margin on every side of the paper.
    static constexpr int Desk = 12;

    void display(std::shared_ptr<const Document> doc, int page, double zoom)
    {
        doc_ = std::move(doc);
        page_ = page;
        zoom_ = zoom;
        const QSizeF mm = doc_ ? doc_->pageSize : QSizeF();
        const double k = pxPerMm();
        // Sizes the widget to the paper at this zoom plus both margins, so the scroll area can
        // scroll it; for example 210 mm at 96 dpi and zoom 1 gives 793 px plus 24, that is 817.
        // With no document only the margins remain.
        setFixedSize(int(mm.width() * k) + 2 * Desk, int(mm.height() * k) + 2 * Desk);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        // With no document or no pages, only the grey desk is drawn.
        if (!doc_ || doc_->pageCount() == 0)
            return;
        const QRectF paper(Desk, Desk, doc_->pageSize.width() * pxPerMm(), doc_->pageSize.height() * pxPerMm());
        p.fillRect(paper, Qt::white);
        // Moving the origin to the paper's corner lets paintPage draw from the paper's top left,
        // scaled by pixels per millimetre.
        p.translate(paper.topLeft());
        paintPage(p, *doc_, page_, pxPerMm(), zoom_);
    }

private:
    // Logical horizontal DPI over 25.4 mm per inch gives pixels per millimetre, times zoom; the
    // same factor serves both axes.
    double pxPerMm() const { return logicalDpiX() / 25.4 * zoom_; }

    std::shared_ptr<const Document> doc_;
    int page_ = 0;
    double zoom_ = 1.0;
};

namespace {
QToolButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setAutoRaise(true);
    return b;
}
} // namespace

ReportView::ReportView(QWidget* parent) : QWidget(parent)
{
    first_ = button(QStringLiteral("cmdFirstPage"), QStringLiteral("|<"), this);
    previous_ = button(QStringLiteral("cmdPreviousPage"), QStringLiteral("<"), this);
    next_ = button(QStringLiteral("cmdNextPage"), QStringLiteral(">"), this);
    last_ = button(QStringLiteral("cmdLastPage"), QStringLiteral(">|"), this);
    // Every press turns a page: the program's press watch takes buttons so
    // marked for steps, never the second press of a double click for the
    // rest of the first.
    for (QToolButton* pageTurner : {first_, previous_, next_, last_})
        pageTurner->setProperty("stepButton", true);
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("lblPage"));
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("cboZoom"));
    // Each entry shows a percent and carries its factor as data, so 150 carries 1.5; setZoom finds
    // entries by that data.
    for (int percent : {50, 75, 100, 125, 150, 200, 300})
        zoomBox_->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    // Index 2 is the 100% entry; it is chosen before the signal is connected, so setZoom is not
    // called here.
    zoomBox_->setCurrentIndex(2);
    auto* print = button(QStringLiteral("cmdPrint"), QStringLiteral("Print"), this);
    auto* exportButton = button(QStringLiteral("cmdExport"), QStringLiteral("Export"), this);
    auto* exportMenu = new QMenu(exportButton);
    exportMenu->setObjectName(QStringLiteral("mnuExport"));
    // The export entries only emit exportRequested with their format; choosing and writing the
    // file is left to the listener.
    exportMenu->addAction(QStringLiteral("PDF File..."), this, [this] { emit exportRequested(ExportFormat::Pdf); })
        ->setObjectName(QStringLiteral("actExportPdf"));
    exportMenu->addAction(QStringLiteral("Excel Workbook..."), this,
                          [this] { emit exportRequested(ExportFormat::Spreadsheet); })
        ->setObjectName(QStringLiteral("actExportSpreadsheet"));
    exportMenu->addAction(QStringLiteral("Text File..."), this, [this] { emit exportRequested(ExportFormat::Text); })
        ->setObjectName(QStringLiteral("actExportText"));
    exportButton->setMenu(exportMenu);
    // A press opens the menu at once instead of clicking the button.
    exportButton->setPopupMode(QToolButton::InstantPopup);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{first_, previous_, pageLabel_, next_, last_, zoomBox_, print,
                                                      exportButton})
        bar->addWidget(w);
    bar->addStretch();

    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("tvwGroupTree"));
    tree_->setHeaderHidden(true);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrPage"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    // Made without a parent; setWidget makes the scroll area its parent.
    pageWidget_ = new PageWidget;
    scroll_->setWidget(pageWidget_);
    auto* split = new QSplitter(this);
    split->addWidget(tree_);
    split->addWidget(scroll_);
    // Only the page side grows when the view widens; 180 and 800 are starting widths.
    split->setStretchFactor(1, 1);
    split->setSizes({180, 800});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(split, 1);

    connect(first_, &QToolButton::clicked, this, [this] { showPage(0); });
    // The neighbour page may lie out of range; showPage clamps it.
    connect(previous_, &QToolButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(last_, &QToolButton::clicked, this, [this] { showPage(pageCount() - 1); });
    connect(print, &QToolButton::clicked, this, &ReportView::printRequested);
    connect(zoomBox_, &QComboBox::currentIndexChanged, this,
            [this](int i) { setZoom(zoomBox_->itemData(i).toDouble()); });
    // Each tree item carries its bookmark's page in Qt::UserRole.
    connect(tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showPage(item->data(0, Qt::UserRole).toInt()); });
    setGroupTreeVisible(false);
    updatePageControls();
}

ReportView::~ReportView() = default;

// Returns to the first page and rebuilds the tree; the zoom is kept.
void ReportView::setDocument(std::shared_ptr<const Document> doc)
{
    doc_ = std::move(doc);
    page_ = 0;
    fillGroupTree();
    showPage(0);
}

void ReportView::setGroupTreeVisible(bool visible)
{
    tree_->setVisible(visible);
}

void ReportView::setGroupTreeEnabled(bool enabled)
{
    tree_->setEnabled(enabled);
}

bool ReportView::isGroupTreeVisible() const
{
    // isHidden rather than isVisible, so the answer does not depend on whether the view itself is
    // shown.
    return !tree_->isHidden();
}

int ReportView::pageCount() const
{
    return doc_ ? doc_->pageCount() : 0;
}

void ReportView::showPage(int page)
{
    // With no document or no pages this becomes 0; with 5 pages a request for page 7 shows index
    // 4.
    page_ = std::clamp(page, 0, std::max(0, pageCount() - 1));
    pageWidget_->display(doc_, page_, zoom_);
    updatePageControls();
}

void ReportView::setZoom(double zoom)
{
    // Zoom is held between 25% and 400%. Changing the combo index re-enters setZoom through its
    // signal with the same factor, where the index already matches, so it stops there; a factor
    // not in the list leaves the selection unchanged.
    zoom_ = std::clamp(zoom, 0.25, 4.0);
    const int i = zoomBox_->findData(zoom_);
    if (i >= 0 && i != zoomBox_->currentIndex())
        zoomBox_->setCurrentIndex(i);
    pageWidget_->display(doc_, page_, zoom_);
}

void ReportView::updatePageControls()
{
    const int n = pageCount();
    // Pages are numbered from 1 for the user, so index 0 of 3 reads "Page 1 of 3"; with no pages
    // the label is empty.
    pageLabel_->setText(n ? QStringLiteral("Page %1 of %2").arg(page_ + 1).arg(n) : QString());
    first_->setEnabled(page_ > 0);
    previous_->setEnabled(page_ > 0);
    // With no pages, page_ + 1 < 0 is false, so all four paging buttons are disabled.
    next_->setEnabled(page_ + 1 < n);
    last_->setEnabled(page_ + 1 < n);
}

void ReportView::fillGroupTree()
{
    tree_->clear();
    if (!doc_)
        return;
    std::vector<QTreeWidgetItem*> parents;
    for (const Bookmark& b : doc_->bookmarks) {
        // The level is clamped to 0 and to one deeper than the current chain, so a level 3
        // bookmark right after a level 0 one becomes its child at depth 1.
        const size_t level = std::min(size_t(std::max(0, b.level)), parents.size());
        // Trimming the chain to the level leaves this item's parent last; at level 0 the chain
        // empties and the item goes to the top.
        parents.resize(level);
        auto* item = parents.empty() ? new QTreeWidgetItem(tree_) : new QTreeWidgetItem(parents.back());
        item->setText(0, b.text);
        item->setData(0, Qt::UserRole, b.page);
        parents.push_back(item);
    }
}

} // namespace report
