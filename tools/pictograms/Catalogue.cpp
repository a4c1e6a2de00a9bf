#include "Pictograms.h"

namespace {

using enum FileFormat;

// Sizes in design units of 5 pixels: square, wide and tall pictures alike, so that the
// sign's fitting of every shape gets used. The formats take turns.
constexpr Pictogram kPictograms[] = {
    {"vystraha-obecna", Png, 50, 120, drawVystrahaObecna},
    {"elektrina", Gif, 72, 120, drawElektrina},
    {"ohen", Bmp, 100, 110, drawOhen},
    {"vybuch", Png, 110, 100, drawVybuch},
    {"jed", Gif, 100, 100, drawJed},
    {"zieravina", Bmp, 120, 90, drawZieravina},
    {"radiace", Png, 100, 100, drawRadiace},
    {"biologicke-riziko", Gif, 100, 100, drawBiologickeRiziko},
    {"kluzka-podlaha", Bmp, 120, 90, drawKluzkaPodlaha},
    {"vozik", Png, 120, 90, drawVozik},
    {"horky-povrch", Gif, 100, 100, drawHorkyPovrch},
    {"zavesene-bremeno", Png, 90, 110, drawZaveseneBremeno},
    {"zakaz-koureni", Bmp, 110, 70, drawZakazKoureni},
    {"zakaz-otevreneho-ohne", Png, 80, 110, drawZakazOtevrenehoOhne},
    {"zakaz-vstupu", Gif, 70, 120, drawZakazVstupu},
    {"zakaz-mobilu", Bmp, 60, 110, drawZakazMobilu},
    {"zakaz-haseni-vodou", Gif, 100, 100, drawZakazHaseniVodou},
    {"ochrana-oci", Png, 100, 100, drawOchranaOci},
    {"ochrana-sluchu", Gif, 100, 100, drawOchranaSluchu},
    {"ochrana-hlavy", Bmp, 100, 100, drawOchranaHlavy},
    {"ochrana-dychadel", Bmp, 100, 100, drawOchranaDychadel},
    {"ochrana-rukou", Png, 90, 110, drawOchranaRukou},
    {"ochrana-nohou", Gif, 120, 90, drawOchranaNohou},
    {"prvni-pomoc", Bmp, 100, 100, drawPrvniPomoc},
    {"hasici-pristroj", Png, 70, 120, drawHasiciPristroj},
    {"nouzovy-vychod", Gif, 120, 90, drawNouzovyVychod},
    {"pitna-voda", Bmp, 90, 110, drawPitnaVoda},
    {"bezbarierovy-pristup", Png, 100, 100, drawBezbarierovyPristup},
    {"toalety", Gif, 120, 100, drawToalety},
};

} // namespace

std::span<const Pictogram> allPictograms() { return kPictograms; }

QString extension(FileFormat format)
{
    switch (format) {
    case FileFormat::Bmp:
        return QStringLiteral("bmp");
    case FileFormat::Gif:
        return QStringLiteral("gif");
    case FileFormat::Png:
        return QStringLiteral("png");
    }
    return {};
}
