#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

namespace testsupport {

// Types text as a keyboard sends it: a character that needs Shift (a
// capital, ":") comes after a Shift press of its own and before its release.
inline void typeAsKeyboard(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        const bool shifted = c.isUpper() || QStringLiteral(":?!@#$%^&*()_+{}|\"<>~").contains(c);
        if (shifted)
            QTest::keyPress(w, Qt::Key_Shift, Qt::ShiftModifier);
        QTest::keyClick(w, c.toLatin1(), shifted ? Qt::ShiftModifier : Qt::NoModifier);
        if (shifted)
            QTest::keyRelease(w, Qt::Key_Shift);
    }
}

} // namespace testsupport
