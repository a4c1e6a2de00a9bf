#pragma once
// The pictograms shipped in tabelky/: one drawing function each, and the table that names
// them, gives each its Czech title, family and search words, and its size.
//
// A drawing function paints black shapes on a white picture. The painter is scaled so that one
// design unit is kPixelsPerUnit pixels, the picture being width x height units.

#include <QPainter>
#include <QString>
#include <optional>
#include <span>

constexpr double kPixelsPerUnit = 5;

enum class FileFormat { Bmp, Gif, Png };

// The kind of sign a pictogram belongs on; the catalogue names it in lower-case ASCII.
enum class Family { Zakazove, Vystrazne, Prikazove, Zachranne, Pozarni, Informacni };

struct Pictogram {
    const char* name; // the file name without extension
    Family family;
    const char* title; // Czech, UTF-8
    const char* words; // search words, UTF-8, separated by single spaces
    int width;         // design units
    int height;
    void (*draw)(QPainter&);
    // The format of its bitmap form among the test fixtures; the later pictograms have none.
    std::optional<FileFormat> bitmap = std::nullopt;
};

std::span<const Pictogram> allPictograms();

// The lower-case file extension, without the dot.
QString extension(FileFormat format);

// The family as the catalogue writes it ("zakazove") and as a heading says it ("Zákazové").
const char* familyKey(Family family);
QString familyHeading(Family family);

// Warnings (Hazards.cpp, Dangers.cpp); the sign draws the triangle round them.
void drawVystrahaObecna(QPainter& p);
void drawElektrina(QPainter& p);
void drawOhen(QPainter& p);
void drawVybuch(QPainter& p);
void drawJed(QPainter& p);
void drawZiravina(QPainter& p);
void drawRadiace(QPainter& p);
void drawBiologickeRiziko(QPainter& p);
void drawKluzkaPodlaha(QPainter& p);
void drawVozik(QPainter& p);
void drawHorkyPovrch(QPainter& p);
void drawZaveseneBremeno(QPainter& p);
void drawHorlaveLatky(QPainter& p);
void drawOxidujiciLatky(QPainter& p);
void drawTlakoveLahve(QPainter& p);
void drawNizkaTeplota(QPainter& p);
void drawLaseroveZareni(QPainter& p);
void drawMagnetickePole(QPainter& p);
void drawNabijeniAkumulatoru(QPainter& p);
void drawNeionizujiciZareni(QPainter& p);
void drawNebezpecneProZdravi(QPainter& p);
void drawNebezpecneProZivotniProstredi(QPainter& p);
void drawNebezpeciZakopnuti(QPainter& p);
void drawVolnaHloubka(QPainter& p);
void drawNebezpeciSkripnutiRukou(QPainter& p);
void drawPadajiciPredmety(QPainter& p);
void drawPozorPes(QPainter& p);

// Prohibitions (Prohibitions.cpp); the sign draws the ring and the bar over them.
void drawZakazKoureni(QPainter& p);
void drawZakazOtevrenehoOhne(QPainter& p);
void drawZakazVstupu(QPainter& p);
void drawZakazMobilu(QPainter& p);
void drawZakazHaseniVodou(QPainter& p);
void drawNespinatPracujeSe(QPainter& p);
void drawZakazJidlaAPiti(QPainter& p);
void drawZakazDotyku(QPainter& p);
void drawZakazVstupuSKardiostimulatorem(QPainter& p);
void drawZakazFotografovani(QPainter& p);
void drawZakazKovovychPredmetu(QPainter& p);
void drawZakazPouzitiVytahuPriPozaru(QPainter& p);
void drawZakazKoupani(QPainter& p);
void drawJizdniKolo(QPainter& p);

// Protective equipment and other orders (Protection.cpp); the sign draws the blue disc.
void drawOchranaOci(QPainter& p);
void drawOchranaSluchu(QPainter& p);
void drawOchranaHlavy(QPainter& p);
void drawOchranaDychadel(QPainter& p);
void drawOchranaRukou(QPainter& p);
void drawOchranaNohou(QPainter& p);
void drawReflexniVesta(QPainter& p);
void drawOchrannyStitObliceje(QPainter& p);
void drawBezpecnostniPostroj(QPainter& p);
void drawOchrannyOdev(QPainter& p);
void drawMytiRukou(QPainter& p);
void drawOdpojitPredUdrzbou(QPainter& p);
void drawPrectiNavod(QPainter& p);
void drawUzemnit(QPainter& p);

// Escape, first aid and fire-fighting (Emergency.cpp, Information.cpp)
void drawPrvniPomoc(QPainter& p);
void drawHasiciPristroj(QPainter& p);
void drawNouzovyVychod(QPainter& p);
void drawShromazdiste(QPainter& p);
void drawUnikovaCestaDoleva(QPainter& p);
void drawUnikovaCestaDoprava(QPainter& p);
void drawUnikovaCestaNahoru(QPainter& p);
void drawUnikovaCestaDolu(QPainter& p);
void drawDefibrilator(QPainter& p);
void drawOcniSprcha(QPainter& p);
void drawNouzovaSprcha(QPainter& p);
void drawNouzovyTelefon(QPainter& p);
void drawNositka(QPainter& p);
void drawZachrannyKruh(QPainter& p);
void drawPozarniHydrant(QPainter& p);
void drawNadzemniHydrant(QPainter& p);
void drawTlacitkoPozarnihoPoplachu(QPainter& p);
void drawPozarniZebrik(QPainter& p);
void drawPozarniTelefon(QPainter& p);

// Information (Information.cpp, Directions.cpp)
void drawPitnaVoda(QPainter& p);
void drawBezbarierovyPristup(QPainter& p);
void drawToalety(QPainter& p);
void drawToaletyMuzi(QPainter& p);
void drawToaletyZeny(QPainter& p);
void drawHlavniVypinacElektriny(QPainter& p);
void drawHlavniUzaverPlynu(QPainter& p);
void drawHlavniUzaverVody(QPainter& p);
void drawSipkaDoleva(QPainter& p);
void drawSipkaDoprava(QPainter& p);
void drawSipkaNahoru(QPainter& p);
void drawSipkaDolu(QPainter& p);
void drawSipkaDolevaNahoru(QPainter& p);
void drawSipkaDopravaNahoru(QPainter& p);
void drawSipkaDolevaDolu(QPainter& p);
void drawSipkaDopravaDolu(QPainter& p);
void drawParkoviste(QPainter& p);
void drawVytah(QPainter& p);
void drawSchody(QPainter& p);
void drawSatna(QPainter& p);
void drawInformace(QPainter& p);
void drawKuchynka(QPainter& p);
void drawJidelna(QPainter& p);
void drawSprchy(QPainter& p);
void drawWifi(QPainter& p);
void drawOdpadkovyKos(QPainter& p);
void drawTelefon(QPainter& p);
void drawKamerovySystem(QPainter& p);
