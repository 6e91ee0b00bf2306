#pragma once

#include "report_engine/Document.h"
#include "report_engine/Export.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace report {

class PageWidget;

// The report viewer control: one page at a time with paging, zoom and a
// group tree; its Print and Export buttons ask the window that holds it,
// which owns the dialogs.
class ReportView : public QWidget {
    Q_OBJECT
public:
    explicit ReportView(QWidget* parent = nullptr);
    ~ReportView() override;

    void setDocument(std::shared_ptr<const Document> doc);
    std::shared_ptr<const Document> document() const { return doc_; }

    void setGroupTreeVisible(bool visible);
    void setGroupTreeEnabled(bool enabled);
    bool isGroupTreeVisible() const;

    int currentPage() const { return page_; } // from 0
    int pageCount() const;
    void showPage(int page);
    // 1.0 is actual size.
    double zoom() const { return zoom_; }
    void setZoom(double zoom);

signals:
    void printRequested();
    void exportRequested(report::ExportFormat format);

private:
    void updatePageControls();
    void fillGroupTree();

    std::shared_ptr<const Document> doc_;
    int page_ = 0;
    double zoom_ = 1.0;
    QToolButton* first_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* last_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    PageWidget* pageWidget_ = nullptr;
};

} // namespace report
