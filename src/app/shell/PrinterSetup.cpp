#include "app/shell/PrinterSetup.h"

#include "app/ErrorHandling.h"
#include "app/FileDialogs.h"
#include "app/Prompt.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrinter>

namespace app::shell {

QPrinter& programPrinter()
{
    // Kept to the very end of the run: destroying a printer after the
    // application object has gone is not safe.
    static QPrinter* printer = new QPrinter;
    return *printer;
}

void printerSetup(QWidget* parent)
{
    quietly([parent] {
        QPrintDialog dialog(&programPrinter(), parent);
        dialog.setObjectName(QStringLiteral("dlgCommonDialog"));
        dialog.setWindowTitle(QStringLiteral("Page Setup"));
        refuseDatabaseAsPrintFile(dialog);
        // Choosing prints nothing yet: the later printing uses the choice.
        if (auto* box = dialog.findChild<QDialogButtonBox*>())
            if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
                ok->setText(QStringLiteral("OK"));
        Prompt::execDialog(&dialog);
    }, "printer setup");
}

} // namespace app::shell
