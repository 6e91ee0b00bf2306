#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Keyboard habits of the entry windows, as event filters a window installs
// on its controls once it has built them.
namespace app {

// Enter or Return in a control moves the focus on as Tab does. Buttons keep
// Enter for themselves.
class EnterToTab : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Filters every control under root (root included); the filter belongs
    // to root.
    static EnterToTab* installOn(QWidget* root);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Typed letters arrive in capitals.
class UpperCaseKeys : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    static UpperCaseKeys* installOn(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The apostrophe key types nothing (pasted text reaches the database all the
// same: every value is bound).
class DropApostrophe : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    static DropApostrophe* installOn(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A typed character for a numeric box: the code itself for a digit, for
// Backspace (8) and for the first decimal point (when currentText holds
// none); 0 for anything else, which the box then drops.
int NumericKeyOnly(int keyAscii, const QString& currentText = {});

// Lets a line edit take only what NumericKeyOnly keeps. Keys that type no
// character (arrows, Page Up, Home, Delete...) are left alone.
class NumericKeys : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    static NumericKeys* installOn(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace app
