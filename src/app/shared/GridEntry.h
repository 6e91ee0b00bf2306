#pragma once

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QWidget>
#include <functional>

class QLineEdit;
class QTableView;

namespace app {

class GridEntryModel;
class GridEntryView;
class GridEntryDelegate;

// The editable entry grid of the order, requisition and payment-request
// windows. It holds text only, as the windows write it (their numbers live
// in their own line models), and raises the events the windows act on.
//
// Rows are numbered as the windows count them: row 0 is the heading row and
// the lines are rows 1 to rows() - 1. Columns count from 0; the first
// fixedCols() columns are shown greyed and are never current or edited.
// Widths and heights are in twips (15 to a pixel).
//
// Editing: typing a character in an editable cell starts an edit that
// replaces the cell's text; F2 or a double click starts one that keeps it.
// Enter, Tab, Up or Down, a click elsewhere and the focus leaving the grid
// confirm the edit (validateCell, then the cell takes the text, then
// afterEdit); Escape drops it. A cell is editable unless its column or its
// row is locked.
//
// Keys: Enter confirms the edit and raises keyPress(13) but never moves the
// cursor. Tab and Shift+Tab move to the next or previous shown cell and
// leave the grid after the last. keyDown is raised only for Space (outside
// an edit) and for Down on the last shown row (the gesture for a new line):
// typing and moving between cells run no command. F4 asks for the look-up
// of the current cell in any column. A key whose confirmation of the edit
// put a search or a message before the user (a code looked up, a figure
// refused) does nothing more: the user answered that instead, and the keys
// are back in the grid on the cell the confirmation left current.
//
// Handlers are connected directly: keyPress, beforeEdit and validateCell
// hand references the handler may change. A window's typing habits
// (capitals, no apostrophe) belong in its keyPress handler; key filters
// put on the window's controls do not reach the cell being edited. A window
// hidden in the middle of an edit drops the edit without events.
class GridEntry : public QWidget {
    Q_OBJECT
public:
    // Kinds of typing a column takes (1, 2, 3 as the windows number them).
    enum EditType { Text = 1, Decimal = 2, WholeNumber = 3 };
    // Buttons in the cells of a column: a look-up button (1) or a pair of
    // step buttons (2). They work in locked cells too.
    enum ButtonStyle { NoButton = 0, LookupButton = 1, StepButtons = 2 };
    enum class Button { Lookup, StepUp, StepDown };

    explicit GridEntry(QWidget* parent = nullptr);
    ~GridEntry() override;

    // Shape. Setting rows adds blank rows at the end or drops rows from the
    // end (the heading row always stays); setting columns does the same with
    // columns. Changes of shape drop an edit in progress and keep the cursor
    // inside without raising cellEntered.
    int rows() const;
    void setRows(int rows);
    int cols() const;
    void setCols(int cols);
    int fixedCols() const;
    void setFixedCols(int cols);
    // Empties every cell and heading: texts, pictures, back colours; unlocks
    // the rows. The shape and the column settings stay.
    void clear();
    // Deletes one line; the lines below move up.
    void removeRow(int row);

    // Headings and alignment of the columns from a layout such as
    // "<Code |<Description |>Quantity" (see parseGridFormat). Each named
    // column becomes as wide as its heading; the columns grow to the fields,
    // never shrink.
    void setFormatString(const QString& format);
    Qt::Alignment colAlignment(int col) const;

    // Text of a cell; row 0 is the heading.
    QString cellText(int row, int col) const;
    void setCellText(int row, int col, const QString& text);
    QPixmap cellPicture(int row, int col) const;
    void setCellPicture(int row, int col, const QPixmap& picture);
    // An invalid colour gives the cell its usual background back.
    QColor cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor& color);
    // The ticked and unticked box of the selection columns; each call gives
    // the same picture, so a test compares cacheKey().
    static QPixmap tickPicture(bool ticked);

    // Sizes in twips: a width or height of 0 hides the column or row.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);
    // The grid's own width, for layouts computed from it.
    int widthTwips() const;
    // Widens each shown column to show its heading and what it typically
    // holds (app::FittedColumnWidth), beside the column's buttons; `typical`
    // gives, by column, a text the column usually holds. A column already
    // wide enough keeps its width.
    void fitColumns(const QHash<int, QString>& typical = {});

    // Column settings.
    bool colLocked(int col) const;
    void setColLocked(int col, bool locked);
    EditType colEditType(int col) const;
    void setColEditType(int col, EditType type);
    // Longest text that can be typed; 0 for no limit. An edit starts from
    // the cell's whole text, longer or not.
    int colMaxLength(int col) const;
    void setColMaxLength(int col, int length);
    ButtonStyle colButtonStyle(int col) const;
    void setColButtonStyle(int col, ButtonStyle style);

    // A code column: what is typed there names a record (an item) that the
    // window looks up. An edit that changed such a cell is confirmed only
    // through `lookUp`, however it ends (Enter, Tab, a click elsewhere, the
    // focus leaving the grid, a command of the window, a look-up request):
    // it gets the row and the typed text before validateCell and says
    // whether it took a record. The cell then shows what the window wrote
    // there, the code it took or, when none, the earlier code: a typed code
    // is never kept beside another record's figures. Enter or the look-up
    // request that ended such an edit is not raised again. The window's
    // commands settle an open code edit first, as they settle a box's
    // check, and wait for the next press after its look-up, so the user
    // sees what was taken.
    using CodeLookup = std::function<bool(int row, const QString& typed)>;
    void setColCodeLookup(int col, CodeLookup lookUp);
    // An edit in progress in a code column whose text is not the cell's.
    bool codePending() const;

    // A locked row takes no typing in any column.
    bool rowLocked(int row) const;
    void setRowLocked(int row, bool locked);

    // The cursor. Moving it confirms an edit in progress first (and stays
    // when the edit is refused) and raises cellEntered. -1 without lines.
    int currentRow() const;
    int currentCol() const;
    void setCurrentRow(int row);
    void setCurrentCol(int col);
    void setCurrentCell(int row, int col);

    // The text of the current cell as being edited; outside an edit, the
    // cell's own text. Setting it outside an edit writes the cell.
    QString editText() const;
    void setEditText(const QString& text);
    bool isEditing() const;
    // Confirms an edit in progress, as leaving the cell would; false when
    // validateCell refused it. Windows whose buttons take no focus call it
    // before they read the cells.
    bool commitEdit();

    // Drawing switch: off while many cells change, on again afterwards.
    bool redraw() const;
    void setRedraw(bool on);
    void refresh();

    // Where a cell and its buttons lie on view()->viewport(); an empty
    // rectangle when the cell is hidden or has no such button.
    QRect cellRect(int row, int col) const;
    QRect buttonRect(int row, int col, Button button) const;
    // The table inside. Its model rows are the lines only (grid row - 1).
    QTableView* view() const;

signals:
    void cellEntered(int row, int col);
    void clicked(int row, int col);
    void doubleClicked(int row, int col);
    // Space outside an edit, and Down on the last shown row: Qt key codes.
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    // A typed character (its Unicode value), Backspace (8) or Enter (13).
    // The handler may change the character or set 0 to drop it.
    void keyPress(int& key);
    // An edit of the cell begins; cancel keeps the cell as it is.
    void beforeEdit(int row, int col, bool& cancel);
    // The edit is being confirmed; editText() holds the new text and may be
    // changed. Cancel keeps the edit open and the cell unchanged.
    void validateCell(int row, int col, bool& cancel);
    // The cell has taken the edited text.
    void afterEdit(int row, int col);
    // The look-up button of the cell, or F4.
    void lookupRequested(int row, int col);
    void stepUp(int row, int col);
    void stepDown(int row, int col);
    // The focus came into the grid from another control, or left it.
    void gotFocus();
    void lostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class GridEntryView;
    friend class GridEntryDelegate;

    struct Column {
        bool locked = false;
        EditType editType = Text;
        int maxLength = 0;
        ButtonStyle buttonStyle = NoButton;
        int widthTwips = -1; // -1 until set
    };

    // Grid rows and model rows.
    static int lineOf(int row) { return row - 1; }
    static int rowOf(int line) { return line + 1; }
    bool isLine(int row) const;
    bool isColumn(int col) const;
    bool editable(int row, int col) const;
    // The edit open in that cell changed a code.
    bool codePendingAt(int row, int col) const;
    ButtonStyle buttonStyleAt(int modelColumn) const;
    bool isFixedColumn(int modelColumn) const;

    // Keys outside an edit and inside one; true when the key was used.
    bool gridKey(QKeyEvent* event);
    bool editorKey(QKeyEvent* event);
    int raiseKeyPress(int key);
    void typeCharacter(QChar character);
    bool beginEdit(bool replace);
    void endEdit();
    void placeEditor();
    // The edit is confirmed for a key that acts after it (Tab, an arrow):
    // false when the key must do nothing more, because the edit or its code
    // was refused, the cursor moved, or confirming it opened a search or a
    // picker, which the key's press was for. A question answered so that the
    // value stands lets the key act.
    bool commitAndStay();
    void pressButton(int line, int col, Button button);
    void moveOn(bool forward);
    void navigate(QKeyEvent* event);
    bool onLastShownRow() const;
    void applyColumnWidth(int col);

    // Structural changes drop an edit and move the cursor without events.
    template <class Change> void restructure(Change change);
    void keepCursorInside();
    void cursorMoved(int line, int col);

    GridEntryModel* model_;
    GridEntryView* view_;
    GridEntryDelegate* delegate_;
    QLineEdit* editor_;
    QList<Column> columns_;
    int fixedCols_ = 0;
    bool editing_ = false;
    // An edit is being confirmed: moving the cursor meanwhile (a look-up
    // that empties the line) does not confirm it a second time.
    bool confirming_ = false;
    QHash<int, CodeLookup> codeLookups_;
    // The last code look-up of a confirmed edit took a record.
    bool codeTaken_ = true;
    int editRow_ = -1;
    int editCol_ = -1;
    bool quiet_ = false;
    bool hasFocusInside_ = false;
    int enteredRow_ = -1;
    int enteredCol_ = -1;
    int lastCol_ = 0;
    QMetaObject::Connection focusWatch_;
};

} // namespace app
