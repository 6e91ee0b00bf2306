#pragma once

#include <QDialog>
#include <QList>
#include <functional>

class QAbstractButton;

namespace forms {

class ValidateOnLeave;

// A modal entry window that starts every opening from fresh controls: the
// window object lives for the run and keeps the properties its opener sets,
// but nothing else of an earlier opening (a box's text, a check, a grid
// row, a disabled button, the caption) is left. The opener sets the
// properties, then runs loadWindow and shows it, or just shows it.
class EntryDialog : public QDialog {
    Q_OBJECT
public:
    // The load step of an opening: the subclass's load().
    Q_INVOKABLE void loadWindow();

    int exec() override;
    void done(int result) override;

protected:
    EntryDialog(const QString& caption, QWidget* parent = nullptr);

    // Builds the controls into freshContent() and fills them.
    virtual void load() = 0;
    // Drops the previous opening's controls and gives an empty widget laid
    // into the window, the caption back to its own.
    QWidget* freshContent();
    QWidget* content() const { return content_; }
    const QString& baseCaption() const { return caption_; }
    // Appends the suffix to the caption unless it is there already.
    void appendCaption(const QString& suffix);

    // The window's habits for its buttons and boxes: a click runs the
    // handler unless a box the click took the focus from was refused, and
    // a box's check runs as the focus leaves it (not for the exempt
    // controls). A failure of either is shown; a failed check refuses.
    void onClicked(QAbstractButton* button, std::function<void()> handler);
    ValidateOnLeave* checkOnLeave(QWidget* box, std::function<bool()> check, const QList<QWidget*>& exempt);

private:
    QString caption_;
    QWidget* content_ = nullptr;
    bool loaded_ = false;
};

} // namespace forms
