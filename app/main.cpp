// Tabelky: notice and safety signs.
#include "app/CzechTranslation.h"
#include "app/EndingSignals.h"
#include "app/Unit1.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The desktop matches the window to its menu entry and icon by this name, the component's id.
    QGuiApplication::setDesktopFileName(QStringLiteral("cz.tabelky.Tabelky"));
    installCzechTranslation(app);
    // One look everywhere, so the text box wraps its lines as the tools expect.
    QApplication::setStyle(QStringLiteral("Fusion"));
    TForm1 form;
    form.show();
    // Told to end from outside, the program keeps the unsaved sign for the next start and ends
    // without asking; so does a session that ends.
    watchEndingSignals(&form, [&form] {
        form.saveRecoveryNow();
        QCoreApplication::exit(0);
    });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &form, [&form] { form.saveRecoveryNow(); });
    // What the start could not read is said first, then a sign left unsaved when a window ended
    // is offered.
    form.tellStartProblems();
    form.offerRecovery();
    // "Tabelky FILE.tabelka", as the desktop starts it for a double-clicked sign: the sign opens
    // in the shown window, and a file that cannot be opened is reported there.
    const QStringList arguments = QApplication::arguments().mid(1);
    if (!arguments.isEmpty())
        form.openSignFile(arguments.front());
    return app.exec();
}
