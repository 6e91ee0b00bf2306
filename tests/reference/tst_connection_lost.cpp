// A save in a window after the database server ended the program's session,
// as a restart of the server does: the user is told once, in plain words,
// that nothing was saved, the window keeps what was typed, and saving again
// works without a restart of the program.
#include "WindowDriver.h"
#include "support/DatabaseFaults.h"

using namespace reftest;

class TestConnectionLost : public QObject {
    Q_OBJECT

private slots:
    // A window that saves by itself, and one whose record object turns a
    // failure into its class error.
    void aSaveAfterTheServerRestartedIsToldThenWorks_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("nameColumn");
        QTest::newRow("terms of payment") << "frmBuildTerms" << "tbInvTerms" << "Terms";
        QTest::newRow("category, through its record") << "frmBuildCategory" << "tbInvCategory" << "Category";
    }
    void aSaveAfterTheServerRestartedIsToldThenWorks()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QString, nameColumn);
        Session s;
        if (s.db().engine() != db::Engine::PostgreSQL)
            QSKIP("an SQLite connection has no server to lose");
        auto other = s.t.openAnother();
        QWidget* w = open(s, window);
        CLICK(w, QStringLiteral("cmdOptions(0)"));
        type(w, "txtDescription", QStringLiteral("NET 30"));
        if (w->findChild<QLineEdit*>(QStringLiteral("txtNoDays")))
            type(w, "txtNoDays", QStringLiteral("30"));

        testsupport::endSession(s.db(), *other);
        CLICK(w, QStringLiteral("cmdSave"));
        QCOMPARE(s.prompts.texts(),
                 QStringList{QStringLiteral("The connection to the database server was lost; nothing was saved.")});
        QCOMPARE(other->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0);
        QCOMPARE(text(w, "txtDescription"), QStringLiteral("NET 30"));

        CLICK(w, QStringLiteral("cmdSave"));
        QCOMPARE(s.prompts.seen.size(), 1);
        QCOMPARE(other->scalar(QStringLiteral("SELECT %1 FROM %2").arg(nameColumn, table)).toString(),
                 QStringLiteral("NET 30"));
        QCOMPARE(column(w, 1), QStringList{QStringLiteral("NET 30")});
    }
};

QTEST_MAIN(TestConnectionLost)
#include "tst_connection_lost.moc"
