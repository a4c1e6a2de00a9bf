#pragma once
// The pictograms shipped in tabelky/: one drawing function each, and the table that names
// them and gives each its file format and size.
//
// A drawing function paints black shapes on a white picture. The painter is scaled so that one
// design unit is kPixelsPerUnit pixels, the picture being width x height units.

#include <QPainter>
#include <QString>
#include <span>

constexpr double kPixelsPerUnit = 5;

enum class FileFormat { Bmp, Gif, Png };

struct Pictogram {
    const char* name; // the file name without extension
    FileFormat format;
    int width; // design units
    int height;
    void (*draw)(QPainter&);
};

std::span<const Pictogram> allPictograms();

// The lower-case file extension, without the dot.
QString extension(FileFormat format);

// Warnings (Hazards.cpp)
void drawVystrahaObecna(QPainter& p);
void drawElektrina(QPainter& p);
void drawOhen(QPainter& p);
void drawVybuch(QPainter& p);
void drawJed(QPainter& p);
void drawZieravina(QPainter& p);
void drawRadiace(QPainter& p);
void drawBiologickeRiziko(QPainter& p);
void drawKluzkaPodlaha(QPainter& p);
void drawVozik(QPainter& p);
void drawHorkyPovrch(QPainter& p);
void drawZaveseneBremeno(QPainter& p);

// Prohibitions (Prohibitions.cpp); the sign draws the red bar over them.
void drawZakazKoureni(QPainter& p);
void drawZakazOtevrenehoOhne(QPainter& p);
void drawZakazVstupu(QPainter& p);
void drawZakazMobilu(QPainter& p);
void drawZakazHaseniVodou(QPainter& p);

// Protective equipment (Protection.cpp)
void drawOchranaOci(QPainter& p);
void drawOchranaSluchu(QPainter& p);
void drawOchranaHlavy(QPainter& p);
void drawOchranaDychadel(QPainter& p);
void drawOchranaRukou(QPainter& p);
void drawOchranaNohou(QPainter& p);

// Safety and information (Information.cpp)
void drawPrvniPomoc(QPainter& p);
void drawHasiciPristroj(QPainter& p);
void drawNouzovyVychod(QPainter& p);
void drawPitnaVoda(QPainter& p);
void drawBezbarierovyPristup(QPainter& p);
void drawToalety(QPainter& p);
