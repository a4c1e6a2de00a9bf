#include "tools/templates/Templates.h"

#include "document/Backgrounds.h"
#include "export/SignExport.h"
#include "sign/SignLayout.h"
#include "sign/TextBox.h"
#include "sign/TextLines.h"

#include <stdexcept>

const std::vector<TemplateEntry>& templateEntries()
{
    static const std::vector<TemplateEntry> kEntries = {
        // Prohibition.
        {"zakaz-koureni", "zakaz-koureni.svg", "Zákaz kouření"},
        {"zakaz-otevreneho-ohne", "zakaz-otevreneho-ohne.svg", "Zákaz kouření\na manipulace\ns otevřeným ohněm"},
        {"zakaz-vstupu-nepovolanym", "zakaz-vstupu.svg", "Zákaz vstupu\nnepovolaným osobám"},
        {"zakaz-mobilu", "zakaz-mobilu.svg", "Zákaz používání\nmobilních telefonů"},
        {"zakaz-haseni-vodou", "zakaz-haseni-vodou.svg", "Zákaz hašení vodou"},
        {"nespinat-pracuje-se", "nespinat-pracuje-se.svg", "Nespínat!\nPracuje se"},
        {"zakaz-jidla-a-piti", "zakaz-jidla-a-piti.svg", "Zákaz jídla a pití"},
        {"nepitna-voda", "nepitna-voda.svg", "Nepitná voda"},
        {"zakaz-vjezdu-voziku", "zakaz-vjezdu-voziku.svg", "Zákaz vjezdu\nvysokozdvižných vozíků"},
        {"zakaz-dotyku", "zakaz-dotyku.svg", "Nedotýkejte se"},
        {"zakaz-vstupu-s-kardiostimulatorem", "zakaz-vstupu-s-kardiostimulatorem.svg",
         "Zákaz vstupu osobám\ns kardiostimulátorem"},
        {"zakaz-fotografovani", "zakaz-fotografovani.svg", "Zákaz fotografování"},
        {"zakaz-kovovych-predmetu", "zakaz-kovovych-predmetu.svg", "Zákaz vstupu\ns kovovými předměty"},
        {"vytah-pri-pozaru", "zakaz-pouziti-vytahu-pri-pozaru.svg", "Výtah nepoužívejte\nv případě požáru"},
        {"zakaz-koupani", "zakaz-koupani.svg", "Zákaz koupání"},
        {"zakaz-jizdy-na-kole", "zakaz-jizdy-na-kole.svg", "Zákaz jízdy na kole"},
        {"zakaz-vstupu-se-psy", "zakaz-psu.svg", "Zákaz vstupu se psy"},
        // Warning.
        {"elektricke-zarizeni", "elektrina.svg", "Pozor!\nElektrické zařízení"},
        {"vystraha-obecna", "vystraha-obecna.svg", "Pozor!\nNebezpečí úrazu"},
        {"nebezpeci-pozaru", "ohen.svg", "Pozor!\nNebezpečí požáru"},
        {"vybusne-latky", "vybuch.svg", "Pozor!\nVýbušné látky"},
        {"jedovate-latky", "jed.svg", "Pozor!\nJedovaté látky"},
        {"zirave-latky", "ziravina.svg", "Pozor!\nŽíravé látky"},
        {"radioaktivni-latky", "radiace.svg", "Pozor!\nRadioaktivní látky"},
        {"biologicke-riziko", "biologicke-riziko.svg", "Pozor!\nBiologické riziko"},
        {"kluzka-podlaha", "kluzka-podlaha.svg", "Pozor!\nKluzká podlaha"},
        {"vysokozdvizne-voziky", "vozik.svg", "Pozor!\nProvoz\nvysokozdvižných vozíků"},
        {"horky-povrch", "horky-povrch.svg", "Pozor!\nHorký povrch"},
        {"zavesene-bremeno", "zavesene-bremeno.svg", "Pozor!\nZavěšené břemeno"},
        {"horlave-latky", "horlave-latky.svg", "Pozor!\nHořlavé látky"},
        {"tlakove-lahve", "tlakove-lahve.svg", "Pozor!\nTlakové lahve"},
        {"laserove-zareni", "laserove-zareni.svg", "Pozor!\nLaserové záření"},
        {"magneticke-pole", "magneticke-pole.svg", "Pozor!\nSilné magnetické pole"},
        {"nebezpeci-zakopnuti", "nebezpeci-zakopnuti.svg", "Pozor!\nNebezpečí zakopnutí"},
        {"volna-hloubka", "volna-hloubka.svg", "Pozor!\nNebezpečí pádu do hloubky"},
        {"padajici-predmety", "padajici-predmety.svg", "Pozor!\nPadající předměty"},
        {"nizka-teplota", "nizka-teplota.svg", "Pozor!\nNízká teplota"},
        {"pozor-pes", "pozor-pes.svg", "Pozor, pes!"},
        // Mandatory.
        {"ochrana-oci", "ochrana-oci.svg", "Používejte ochranu očí"},
        {"ochrana-sluchu", "ochrana-sluchu.svg", "Používejte ochranu sluchu"},
        {"ochranna-prilba", "ochrana-hlavy.svg", "Používejte ochrannou přilbu"},
        {"ochrana-dychadel", "ochrana-dychadel.svg", "Používejte\nochranu dýchadel"},
        {"ochranne-rukavice", "ochrana-rukou.svg", "Používejte\nochranné rukavice"},
        {"ochranna-obuv", "ochrana-nohou.svg", "Používejte ochrannou obuv"},
        {"ochranny-stit", "ochranny-stit-obliceje.svg", "Používejte ochranný štít"},
        {"reflexni-vesta", "reflexni-vesta.svg", "Používejte reflexní vestu"},
        {"ochranny-odev", "ochranny-odev.svg", "Používejte ochranný oděv"},
        {"bezpecnostni-postroj", "bezpecnostni-postroj.svg", "Používejte\nbezpečnostní postroj"},
        {"umyjte-si-ruce", "myti-rukou.svg", "Umyjte si ruce"},
        {"prectete-navod", "precti-navod.svg", "Před použitím\nsi přečtěte návod"},
        {"odpojte-pred-udrzbou", "odpojit-pred-udrzbou.svg", "Před údržbou\nodpojte od sítě"},
        // Escape and first aid.
        {"nouzovy-vychod", "nouzovy-vychod.svg", "Nouzový východ"},
        {"prvni-pomoc", "prvni-pomoc.svg", "První pomoc"},
        {"unikova-cesta-vlevo", "unikova-cesta-doleva.svg", "Úniková cesta vlevo"},
        {"unikova-cesta-vpravo", "unikova-cesta-doprava.svg", "Úniková cesta vpravo"},
        {"shromazdiste", "shromazdiste.svg", "Shromaždiště"},
        {"defibrilator", "defibrilator.svg", "Defibrilátor (AED)"},
        {"ocni-sprcha", "ocni-sprcha.svg", "Oční sprcha"},
        {"nouzova-sprcha", "nouzova-sprcha.svg", "Nouzová sprcha"},
        {"nouzovy-telefon", "nouzovy-telefon.svg", "Nouzový telefon"},
        {"nositka", "nositka.svg", "Nosítka"},
        // Fire.
        {"hasici-pristroj", "hasici-pristroj.svg", "Hasicí přístroj"},
        {"pozarni-hydrant", "pozarni-hydrant.svg", "Požární hydrant"},
        {"nadzemni-hydrant", "nadzemni-hydrant.svg", "Nadzemní hydrant"},
        {"pozarni-poplach", "tlacitko-pozarniho-poplachu.svg", "Tlačítko\npožárního poplachu"},
        {"pozarni-telefon", "pozarni-telefon.svg", "Požární telefon"},
        {"pozarni-zebrik", "pozarni-zebrik.svg", "Požární žebřík"},
        // Information.
        {"hlavni-vypinac", "hlavni-vypinac-elektriny.svg", "Hlavní vypínač elektřiny"},
        {"hlavni-uzaver-plynu", "hlavni-uzaver-plynu.svg", "Hlavní uzávěr plynu"},
        {"hlavni-uzaver-vody", "hlavni-uzaver-vody.svg", "Hlavní uzávěr vody"},
        {"pitna-voda", "pitna-voda.svg", "Pitná voda"},
        {"toalety", "toalety.svg", "Toalety"},
        {"kamerovy-system", "kamerovy-system.svg", "Prostor je monitorován\nkamerovým systémem"},
    };
    return kEntries;
}

SignDocument composeTemplate(const TemplateEntry& entry, const QString& family, const QByteArray& pictogram)
{
    // The frame and the background of each family: a frame's own, else the one named.
    struct Look {
        const char* family;
        FrameStyle frame;
        const char* background;
    };
    static constexpr Look kLooks[] = {
        {"zakazove", FrameProhibition, nullptr}, {"vystrazne", FrameWarning, nullptr},
        {"prikazove", FrameMandatory, nullptr},  {"zachranne", FrameNone, "zelena"},
        {"pozarni", FrameNone, "cervena"},       {"informacni", FrameNone, "modra"},
    };
    const Look* look = nullptr;
    for (const Look& l : kLooks)
        if (family == QLatin1String(l.family))
            look = &l;
    if (!look)
        throw std::runtime_error("unknown family " + family.toStdString() + " of " + entry.pictogram);
    SignDocument d;
    SignExportSettings& s = d.settings;
    s.frame = look->frame;
    s.background = look->background ? backgroundOfItem(backgroundItemOfKey(QLatin1String(look->background)).value())
                                    : frameBackground(look->frame);
    s.textColor = automaticTextColor(s.background);
    s.fitText = true;
    s.standardLook = true;
    s.picturePath = QString::fromLatin1(entry.pictogram);
    s.pictureData = pictogram;
    s.transparentColor = kWhite;
    d.text = QString::fromUtf8(entry.text);
    return d;
}

int templateTextPoints(const SignDocument& sign)
{
    // As the sign's own layout fits its text in the preview, in its styles.
    SignExportSettings settings = sign.settings;
    settings.lines = wrapTextLines(sign.text, textBoxFont(), kTextBoxWrapWidth);
    const SignLayout layout = layOutSign(signContentOf(settings), PixelSize{kPreviewWidth, kPreviewWidth},
                                         previewTarget(), SignTextMeasure());
    // A layout without text has nothing to read.
    return layout.text.lines.empty() ? sign.settings.textSize : layout.text.previewPoints;
}
