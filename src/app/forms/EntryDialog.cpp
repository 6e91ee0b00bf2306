/*
 * Gives each opening of a modal entry window fresh controls. exec runs the load step unless the
 * opener already ran loadWindow, and done clears the flag so the next exec loads again. The
 * subclass's load builds into freshContent, which discards the previous content widget and
 * restores the base caption.
 */
#include "app/forms/EntryDialog.h"

#include "app/forms/ValidateOnLeave.h"

#include <QAbstractButton>
#include <QVBoxLayout>

namespace forms {

EntryDialog::EntryDialog(const QString& caption, QWidget* parent) : QDialog(parent), caption_(caption)
{
    setWindowTitle(caption_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
}

void EntryDialog::loadWindow()
{
    loaded_ = true;
    load();
}

int EntryDialog::exec()
{
    if (!loaded_)
        loadWindow();
    return QDialog::exec();
}

void EntryDialog::done(int result)
{
    loaded_ = false; // the next opening loads again
    QDialog::done(result);
}

QWidget* EntryDialog::freshContent()
{
    if (content_) {
        content_->hide();
        content_->deleteLater();
        // Detached at once because deleteLater waits for the event loop, and until then the old
        // controls would still count among the window's children.
        content_->setParent(nullptr);
    }
    content_ = new QWidget(this);
    layout()->addWidget(content_);
    setWindowTitle(caption_);
    return content_;
}

void EntryDialog::appendCaption(const QString& suffix)
{
    if (!windowTitle().contains(suffix))
        setWindowTitle(windowTitle() + suffix);
}

void EntryDialog::onClicked(QAbstractButton* button, std::function<void()> handler)
{
    ValidateOnLeave::onClicked(this, button, std::move(handler));
}

ValidateOnLeave* EntryDialog::checkOnLeave(QWidget* box, std::function<bool()> check, const QList<QWidget*>& exempt)
{
    return ValidateOnLeave::installGuarded(this, box, std::move(check), exempt);
}

} // namespace forms
