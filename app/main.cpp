// Tabelky: notice and safety signs.
#include "app/CzechTranslation.h"
#include "app/Unit1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The desktop matches the window to its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("tabelky"));
    installCzechTranslation(app);
    // One look everywhere, so the text box wraps its lines as the tools expect.
    QApplication::setStyle(QStringLiteral("Fusion"));
    TForm1 form;
    form.show();
    return app.exec();
}
