#pragma once

#include "items/item_rules.h"
#include "report_engine/Barcode.h"

#include <QWidget>
#include <vector>

namespace items {

// The barcode picture of the product window, drawn by libzint. It shows the
// code with the symbology its length asks for; a code that symbology cannot
// carry (an EAN-13 of letters) is drawn as a Code 128, so a picture always
// follows the typing.
class BarcodeView : public QWidget {
    Q_OBJECT
public:
    explicit BarcodeView(QWidget* parent = nullptr);

    // The code typed; "" shows the placeholder "0".
    void setCode(const QString& code);
    const BarcodeChoice& choice() const { return choice_; }
    // The symbology actually drawn.
    BarcodeSymbology drawnSymbology() const { return drawn_; }

    QSize sizeHint() const override;
    // The texts under the bars as the picture draws them now.
    std::vector<report::BarcodeDrawing::Text> texts() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF area() const;

    BarcodeChoice choice_;
    BarcodeSymbology drawn_;
};

// The symbology a code is drawn with: its own, or Code 128 when libzint
// cannot encode the code in it.
BarcodeSymbology drawableSymbology(const BarcodeChoice& choice);

} // namespace items
