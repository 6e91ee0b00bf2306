#pragma once

// The keys that leave a box: Tab, Enter (which the entry windows turn into
// Tab) and Shift+Tab, pressed as the user presses them.
#include <QApplication>
#include <QList>
#include <QTest>

namespace testsupport {

struct LeavingKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

inline const QList<LeavingKey>& leavingKeys()
{
    static const QList<LeavingKey> keys{{"Tab", Qt::Key_Tab, Qt::NoModifier},
                                        {"Enter", Qt::Key_Return, Qt::NoModifier},
                                        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier}};
    return keys;
}

// The key leavingKeys()[key] pressed in `in`: where the keys are once what
// it showed has closed and the window has its activation back (late, as a
// window manager gives it).
inline QWidget* pressToLeave(QWidget* in, int key)
{
    const LeavingKey& k = leavingKeys().at(key);
    QTest::keyClick(in, k.key, k.modifiers);
    QApplication::setActiveWindow(in->window());
    QApplication::processEvents();
    return QApplication::focusWidget();
}

} // namespace testsupport
