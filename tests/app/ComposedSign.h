#pragma once
// A sign described once, made twice: composed in the real window through its controls, and
// given to tabelky-export as the options that say the same.

#include "WindowFixture.h"
#include "document/ArrowDirections.h"
#include "document/SignLayouts.h"

#include <QCheckBox>
#include <QFile>
#include <QListWidgetItem>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <optional>
#include <ostream>
#include <vector>

// One click on a picture button, in the order the user makes them.
struct PictureStep {
    enum Kind { Negative, MirrorX, MirrorY, Turn, Mask } kind;
    int degrees = 0; // Turn: 90, 180 or 270
    Color mask{};    // Mask: the colour chosen
};
inline PictureStep negative() { return {PictureStep::Negative}; }
inline PictureStep mirrorX() { return {PictureStep::MirrorX}; }
inline PictureStep mirrorY() { return {PictureStep::MirrorY}; }
inline PictureStep turn(int degrees) { return {PictureStep::Turn, degrees}; }
inline PictureStep mask(Color colour) { return {PictureStep::Mask, 0, colour}; }

struct Sign {
    const char* name;
    int layout = 0;                       // row of the layouts' table, chosen in the "Tabelka" menu
    int arrow = 0;                        // row of the directions' table, chosen in its "Šipka"
    int frame = 0;                        // item of the frame choice
    int background = -1;                  // item of the background list; -1: the frame's own
    std::optional<Color> otherBackground; // chosen in the colour dialog of the list's last item
    const char* picture = nullptr;
    std::optional<Color> transparent; // chosen right after the picture
    std::vector<PictureStep> steps;
    int pictureSize = 100;
    // A sign of several symbols: the pictures of the second symbol on, each chosen for its symbol
    // in the "Tabelka" menu's "Upravovaný symbol" (the count chosen in "Počet symbolů" first).
    std::vector<const char*> morePictures;
    const char* text = ""; // "\n" is a press of Enter
    bool capitals = false;
    bool fit = false;
    bool standard = false;       // drawn in the standard's safety colours
    bool heading = false;        // "Nadpis (první řádek)", by its key
    bool secondLanguage = false; // "Druhý jazyk (za oddělovačem)", by its key
    bool whitePanel = false;     // the text panel white with black text, chosen in the "Tabelka" menu
    int textSize = 15;
    std::optional<Color> textColor;
    int width = 0;  // typed export width; 0: not typed
    int height = 0; // typed export height; 0: not typed
    int format = 0; // item of the format list
    int quality = 90;
};

inline void PrintTo(const Sign& s, std::ostream* os) { *os << s.name; }

// The shipped pictograms are SVG; the same drawings as bitmaps are test fixtures.
inline QString pictureSource(const char* name)
{
    const QString file = QString::fromLatin1(name);
    return (file.endsWith(QLatin1String(".svg")) ? QStringLiteral(TABELKY_SOURCE_DIR "/tabelky/")
                                                 : QStringLiteral(TABELKY_FIXTURES_DIR "/pictograms/")) +
           file;
}

// A picture of colours drawn here, for the steps that change colours: blocks of unequal size on
// white, so every turn and mirror shows.
inline const char* const kDrawnPicture = "barvy.png";
inline const Color kDrawnGreen = makeColor(30, 160, 40);

inline void drawColourPicture(const QString& path)
{
    QImage img(160, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(QRect(10, 10, 90, 20), QColor(200, 30, 30));
    p.fillRect(QRect(10, 30, 20, 60), toQColor(kDrawnGreen));
    p.fillRect(QRect(110, 60, 40, 30), QColor(40, 60, 220));
    p.end();
    ASSERT_TRUE(img.save(path));
}

// A text too long for one line at most sizes.
inline const char* const kLongText = "Kouření a manipulace s otevřeným ohněm v celém areálu přísně zakázány";

inline QString hex(Color c) { return QString::asprintf("#%02X%02X%02X", colorRed(c), colorGreen(c), colorBlue(c)); }

inline const char* const kFrameNames[] = {"bez-ramecku", "zakaz", "prikaz", "vystraha"};

// The picture steps as options, in their order.
inline QStringList stepOptions(const std::vector<PictureStep>& steps)
{
    QStringList a;
    for (const PictureStep& step : steps) {
        switch (step.kind) {
        case PictureStep::Negative:
            a << QStringLiteral("--negative");
            break;
        case PictureStep::MirrorX:
            a << QStringLiteral("--mirror-x");
            break;
        case PictureStep::MirrorY:
            a << QStringLiteral("--mirror-y");
            break;
        case PictureStep::Turn:
            a << QStringLiteral("--turn") << QString::number(step.degrees);
            break;
        case PictureStep::Mask:
            a << QStringLiteral("--mask") << hex(step.mask);
            break;
        }
    }
    return a;
}

// Line breaks as the two characters a shell user types.
inline QString textOption(const char* text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

// The same settings as the program's options; the picture lies in `folder`.
inline QStringList toolOptions(const Sign& s, const QString& folder)
{
    static const char* const kBackgrounds[] = {"bila", "cervena", "oranzova", "zluta", "modra", "zelena"};
    static const char* const kFormats[] = {"bmp", "jpg", "gif", "png"};
    QStringList a{QStringLiteral("--frame"), QString::fromLatin1(kFrameNames[s.frame])};
    if (s.layout)
        a << QStringLiteral("--layout") << QString::fromLatin1(kSignLayouts.at(s.layout).key);
    if (s.arrow)
        a << QStringLiteral("--arrow") << QString::fromLatin1(kArrowDirections.at(s.arrow).key);
    if (s.otherBackground)
        a << QStringLiteral("--background") << hex(*s.otherBackground);
    else if (s.background >= 0)
        a << QStringLiteral("--background") << QString::fromLatin1(kBackgrounds[s.background]);
    if (s.picture)
        a << QStringLiteral("--picture") << folder + QLatin1Char('/') + QString::fromLatin1(s.picture);
    if (!s.morePictures.empty()) {
        QStringList files;
        for (const char* p : s.morePictures)
            files << folder + QLatin1Char('/') + QString::fromLatin1(p);
        a << QStringLiteral("--pictures") << files.join(QLatin1Char(','));
    }
    if (s.transparent)
        a << QStringLiteral("--transparent") << hex(*s.transparent);
    a << stepOptions(s.steps);
    a << QStringLiteral("--picture-size") << QString::number(s.pictureSize);
    a << QStringLiteral("--text") << textOption(s.text);
    if (s.capitals)
        a << QStringLiteral("--capitals");
    if (s.fit)
        a << QStringLiteral("--fit");
    if (s.standard)
        a << QStringLiteral("--standard");
    if (s.whitePanel)
        a << QStringLiteral("--panel") << QStringLiteral("bile");
    if (s.heading)
        a << QStringLiteral("--heading");
    if (s.secondLanguage)
        a << QStringLiteral("--second-language");
    a << QStringLiteral("--text-size") << QString::number(s.textSize);
    if (s.textColor)
        a << QStringLiteral("--text-color") << hex(*s.textColor);
    if (s.width)
        a << QStringLiteral("--width") << QString::number(s.width);
    if (s.height)
        a << QStringLiteral("--height") << QString::number(s.height);
    a << QStringLiteral("--format") << QString::fromLatin1(kFormats[s.format]);
    a << QStringLiteral("--quality") << QString::number(s.quality);
    return a;
}

// Starts the program as a user does; returns its exit status.
inline int runExportTool(const QStringList& arguments, QByteArray* err)
{
    QProcess p;
    p.start(QStringLiteral(TABELKY_BIN_DIR "/tabelky-export"), arguments);
    if (!p.waitForFinished(-1)) // no limit of its own: ctest ends a test that hangs
        return -1;
    *err = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The window, with the means to compose a Sign in it as a user would.
class ComposingWindowTest : public WindowTest {
protected:
    // Puts the sign's picture into the window's folder.
    void providePicture(const Sign& s)
    {
        if (s.picture && QLatin1String(s.picture) == QLatin1String(kDrawnPicture)) {
            drawColourPicture(pictures.filePath(QString::fromLatin1(kDrawnPicture)));
        } else if (s.picture) {
            ASSERT_TRUE(QFile::copy(pictureSource(s.picture), pictures.filePath(QString::fromLatin1(s.picture))));
        }
        for (const char* p : s.morePictures)
            ASSERT_TRUE(QFile::copy(pictureSource(p), pictures.filePath(QString::fromLatin1(p))));
    }

    void pressWith(QRadioButton* choice, QPushButton* button)
    {
        clickButton(choice);
        ASSERT_TRUE(choice->isChecked());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void doStep(const PictureStep& step)
    {
        switch (step.kind) {
        case PictureStep::Negative:
            QTest::mouseClick(form->Button7, Qt::LeftButton);
            break;
        case PictureStep::MirrorX:
            pressWith(form->RadioButton1, form->Button6);
            break;
        case PictureStep::MirrorY:
            pressWith(form->RadioButton2, form->Button6);
            break;
        case PictureStep::Turn:
            pressWith(step.degrees == 90    ? form->RadioButton3
                      : step.degrees == 180 ? form->RadioButton4
                                            : form->RadioButton5,
                      form->Button5);
            break;
        case PictureStep::Mask:
            dialogs->colors.push_back(step.mask);
            QTest::mouseClick(form->Panel3, Qt::LeftButton);
            break;
        }
    }

    // Types the text into the empty text box, Enter between its paragraphs.
    void typeSignText(const char* text)
    {
        const QStringList paragraphs = QString::fromUtf8(text).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < paragraphs.size(); ++i) {
            if (i > 0)
                QTest::keyClick(form->memo, Qt::Key_Return);
            typeInto(form->memo, paragraphs[i]);
        }
    }

    // Sets the sign up as a user would: the frame, then what it brings changed.
    void compose(const Sign& s)
    {
        if (s.layout)
            form->LayoutActions.at(s.layout)->trigger();
        if (s.arrow) {
            ASSERT_TRUE(form->ArrowActions.at(s.arrow)->isEnabled()) << "no arrow in this layout";
            form->ArrowActions.at(s.arrow)->trigger();
        }
        if (!s.morePictures.empty())
            form->SymbolCountActions.at(s.morePictures.size() - 1)->trigger();
        if (s.frame != 0)
            clickButton(form->RadioGroup1->button(s.frame));
        if (s.otherBackground) {
            dialogs->colors.push_back(*s.otherBackground);
            chooseItem(form->ComboBox1, form->ComboBox1->count() - 1);
        } else if (s.background >= 0) {
            chooseItem(form->ComboBox1, s.background);
        }
        if (s.picture) {
            const QString name = QString::fromLatin1(s.picture);
            choose(name);
            ASSERT_EQ(form->PictureFile, pictures.filePath(name));
        }
        if (s.transparent) {
            dialogs->colors.push_back(*s.transparent);
            QTest::mouseClick(form->Panel1, Qt::LeftButton);
        }
        for (const PictureStep& step : s.steps)
            doStep(step);
        form->ScrollBar2->setValue(s.pictureSize);
        for (size_t i = 0; i < s.morePictures.size(); ++i) {
            form->SymbolActions.at(i + 1)->trigger();
            choose(QString::fromLatin1(s.morePictures[i]));
        }
        if (!s.morePictures.empty())
            form->SymbolActions.at(0)->trigger();

        typeSignText(s.text);
        if (s.capitals)
            clickButton(form->CheckBox2);
        if (s.fit)
            clickButton(form->FitCheckBox);
        if (s.standard)
            clickButton(form->StandardCheckBox);
        if (s.whitePanel)
            form->TextPanelActions.at(1)->trigger();
        if (s.heading)
            QTest::keyClick(form->memo, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        if (s.secondLanguage)
            QTest::keyClick(form->memo, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        form->SpinEdit1->setValue(s.textSize);
        if (s.textColor) {
            dialogs->colors.push_back(*s.textColor);
            QTest::mouseClick(form->Panel2, Qt::LeftButton);
        }
        if (s.width)
            form->SpinEdit2->setValue(s.width);
        if (s.height)
            form->SpinEdit3->setValue(s.height);
        chooseItem(form->ComboBox2, s.format);
        if (s.format == 1)
            form->SpinEdit4->setValue(s.quality);
        ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(dialogs->warnings.isEmpty()) << dialogs->warnings.join(QLatin1Char('\n')).toStdString();
    }
};
