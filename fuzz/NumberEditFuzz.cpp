// Any text written into the integer number edit, by the program or pasted by the user: the edit is
// never left holding a text that is not a number of its shape.

#include "components/RymIntNumberEdit.h"

#include <QApplication>
#include <QClipboard>
#include <cstdint>
#include <cstdlib>

namespace {

QApplication& Application() {
    static int argc = 1;
    static char name[] = "NumberEditFuzz";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    Application();
    TRymIntNumberEdit edit;
    edit.SetSigned(data[0] & 1);
    edit.SetMaxBoundCheck(data[0] & 2);
    edit.SetMinBoundCheck(data[0] & 4);
    edit.SetIntDecimals(1 + data[1] % 11); // the text "0" it starts with needs a digit
    edit.SetMinValue(data[0] & 8 ? -255 : 0);
    edit.SetMaxValue(data[0] & 16 ? 9999 : 255);
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data) + 2, static_cast<qsizetype>(size - 2));

    edit.SetText(text);
    if (!edit.IsNumberText())
        std::abort();
    edit.selectAll();
    QGuiApplication::clipboard()->setText(text);
    edit.PasteFromClipboard();
    if (!edit.IsNumberText())
        std::abort();
    return 0;
}
