#include "tools/templates/Templates.h"

#include "document/Backgrounds.h"
#include "export/ExportSize.h"
#include "export/SignExport.h"
#include "sign/SignLayout.h"
#include "sign/TextBox.h"
#include "sign/TextLines.h"

#include <algorithm>
#include <stdexcept>

const std::vector<TemplateEntry>& templateEntries()
{
    constexpr SignLayoutKind Wide = SignLayoutKind::Landscape;
    constexpr SignLayoutKind Plate = SignLayoutKind::TextOnly;
    constexpr SignLayoutKind Sticker = SignLayoutKind::SymbolOnly;
    constexpr SignLayoutKind Escape = SignLayoutKind::Escape;
    constexpr SignLayoutKind Tall = SignLayoutKind::Portrait;
    constexpr TextStyles Heading{true, false};
    constexpr TextStyles Bilingual{false, true};
    constexpr SignLayoutKind Several = SignLayoutKind::MultiSymbol;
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

        // Combination signs: the symbol at the left, the text beside it, its lines short for the panel.
        {"zakaz-koureni-na-sirku", "zakaz-koureni.svg", "Zákaz\nkouření", Wide},
        {"zakaz-otevreneho-ohne-na-sirku", "zakaz-otevreneho-ohne.svg", "Zákaz\notevřeného\nohně", Wide},
        {"zakaz-vstupu-na-sirku", "zakaz-vstupu.svg", "Zákaz\nvstupu", Wide},
        {"zakaz-mobilu-na-sirku", "zakaz-mobilu.svg", "Zákaz\npoužívání\nmobilních\ntelefonů", Wide},
        {"zakaz-jidla-a-piti-na-sirku", "zakaz-jidla-a-piti.svg", "Zákaz jídla\na pití", Wide},
        {"zakaz-haseni-vodou-na-sirku", "zakaz-haseni-vodou.svg", "Zákaz\nhašení\nvodou", Wide},
        {"zakaz-dotyku-na-sirku", "zakaz-dotyku.svg", "Nedotýkejte\nse", Wide},
        {"zakaz-vjezdu-voziku-na-sirku", "zakaz-vjezdu-voziku.svg", "Zákaz\nvjezdu\nvozíků", Wide},
        {"nespinat-pracuje-se-na-sirku", "nespinat-pracuje-se.svg", "Nespínat!\nPracuje se", Wide},
        {"elektricke-zarizeni-na-sirku", "elektrina.svg", "Pozor!\nElektrické\nzařízení", Wide},
        {"vystraha-obecna-na-sirku", "vystraha-obecna.svg", "Pozor!\nNebezpečí\núrazu", Wide},
        {"horlave-latky-na-sirku", "horlave-latky.svg", "Pozor!\nHořlavé\nlátky", Wide},
        {"zirave-latky-na-sirku", "ziravina.svg", "Pozor!\nŽíravé\nlátky", Wide},
        {"kluzka-podlaha-na-sirku", "kluzka-podlaha.svg", "Pozor!\nKluzká\npodlaha", Wide},
        {"vysokozdvizne-voziky-na-sirku", "vozik.svg", "Pozor!\nProvoz\nvozíků", Wide},
        {"zavesene-bremeno-na-sirku", "zavesene-bremeno.svg", "Pozor!\nZavěšené\nbřemeno", Wide},
        {"horky-povrch-na-sirku", "horky-povrch.svg", "Pozor!\nHorký\npovrch", Wide},
        {"nebezpeci-zakopnuti-na-sirku", "nebezpeci-zakopnuti.svg", "Pozor!\nNebezpečí\nzakopnutí", Wide},
        {"ochrana-oci-na-sirku", "ochrana-oci.svg", "Používejte\nochranu očí", Wide},
        {"ochrana-sluchu-na-sirku", "ochrana-sluchu.svg", "Používejte\nochranu\nsluchu", Wide},
        {"ochranna-prilba-na-sirku", "ochrana-hlavy.svg", "Používejte\nochrannou\npřilbu", Wide},
        {"ochranne-rukavice-na-sirku", "ochrana-rukou.svg", "Používejte\nochranné\nrukavice", Wide},
        {"ochranna-obuv-na-sirku", "ochrana-nohou.svg", "Používejte\nochrannou\nobuv", Wide},
        {"reflexni-vesta-na-sirku", "reflexni-vesta.svg", "Používejte\nreflexní\nvestu", Wide},
        {"umyjte-si-ruce-na-sirku", "myti-rukou.svg", "Umyjte si\nruce", Wide},
        {"nouzovy-vychod-na-sirku", "nouzovy-vychod.svg", "Nouzový\nvýchod", Wide},
        {"prvni-pomoc-na-sirku", "prvni-pomoc.svg", "První\npomoc", Wide},
        {"nositka-na-sirku", "nositka.svg", "Nosítka", Wide},
        {"zachranny-kruh-na-sirku", "zachranny-kruh.svg", "Záchranný\nkruh", Wide},
        {"defibrilator-na-sirku", "defibrilator.svg", "Defibrilátor\n(AED)", Wide},
        {"ocni-sprcha-na-sirku", "ocni-sprcha.svg", "Oční\nsprcha", Wide},
        {"nouzovy-telefon-na-sirku", "nouzovy-telefon.svg", "Nouzový\ntelefon", Wide},
        {"hasici-pristroj-na-sirku", "hasici-pristroj.svg", "Hasicí\npřístroj", Wide},
        {"pozarni-hydrant-na-sirku", "pozarni-hydrant.svg", "Požární\nhydrant", Wide},
        {"pozarni-poplach-na-sirku", "tlacitko-pozarniho-poplachu.svg", "Tlačítko\npožárního\npoplachu", Wide},
        {"pozarni-telefon-na-sirku", "pozarni-telefon.svg", "Požární\ntelefon", Wide},
        {"hlavni-vypinac-na-sirku", "hlavni-vypinac-elektriny.svg", "Hlavní\nvypínač\nelektřiny", Wide},
        {"hlavni-uzaver-plynu-na-sirku", "hlavni-uzaver-plynu.svg", "Hlavní\nuzávěr\nplynu", Wide},
        {"kamerovy-system-na-sirku", "kamerovy-system.svg", "Prostor je\nmonitorován\nkamerovým\nsystémem", Wide},

        // Door and room plates and supplementary signs: text alone, black on white or in the
        // safety colour of the sign they go with.
        {"kancelar-101", nullptr, "Kancelář 101", Plate, "bila"},
        {"zasedaci-mistnost", nullptr, "Zasedací\nmístnost", Plate, "bila"},
        {"sklad", nullptr, "Sklad", Plate, "bila"},
        {"archiv", nullptr, "Archiv", Plate, "bila"},
        {"serverovna", nullptr, "Serverovna", Plate, "bila"},
        {"kotelna", nullptr, "Kotelna", Plate, "bila"},
        {"uklidova-mistnost", nullptr, "Úklidová\nmístnost", Plate, "bila"},
        {"pouze-pro-opravnene-osoby", nullptr, "Pouze pro\noprávněné osoby", Plate, "bila"},
        {"vstup-pouze-pro-zamestnance", nullptr, "Vstup pouze\npro zaměstnance", Plate, "bila"},
        {"rozvodna", nullptr, "Rozvodna", Plate, "vystrazne"},
        {"vysoke-napeti", nullptr, "POZOR\nVysoké napětí", Plate, "vystrazne", Heading},
        {"nepovolanym-vstup-zakazan", nullptr, "Nepovolaným\nvstup zakázán", Plate, "zakazove"},
        {"nezapinat", nullptr, "Nezapínat!", Plate, "zakazove"},
        {"zavirejte-dvere", nullptr, "Zavírejte dveře", Plate, "prikazove"},
        {"vstup-v-ochrannych-pomuckach", nullptr, "Vstup pouze\nv ochranných pomůckách", Plate, "prikazove"},
        {"udrzujte-volny-pruchod", nullptr, "Udržujte\nvolný průchod", Plate, "zachranne"},

        // A signal word as the heading over the message, as warnings are set.
        {"pozor-elektricke-zarizeni", "elektrina.svg", "POZOR\nElektrické zařízení", Tall, nullptr, Heading},
        {"nebezpeci-vybusne-latky", "vybuch.svg", "NEBEZPEČÍ\nVýbušné látky", Tall, nullptr, Heading},
        {"nebezpeci-jedovate-latky", "jed.svg", "NEBEZPEČÍ\nJedovaté látky", Tall, nullptr, Heading},
        {"pozor-zavesene-bremeno-na-sirku", "zavesene-bremeno.svg", "POZOR\nZavěšené\nbřemeno", Wide, nullptr, Heading},
        {"pozor-horlave-latky-na-sirku", "horlave-latky.svg", "POZOR\nHořlavé\nlátky", Wide, nullptr, Heading},
        {"nebezpeci-nepovolanym-vstup-zakazan", nullptr, "NEBEZPEČÍ\nNepovolaným\nvstup zakázán", Plate, "zakazove",
         Heading},

        // Czech with English under it, smaller, for visitors.
        {"zakaz-koureni-cz-en", "zakaz-koureni.svg", "Zákaz kouření\n/\nNo smoking", Tall, nullptr, Bilingual},
        {"zakaz-koureni-cz-en-na-sirku", "zakaz-koureni.svg", "Zákaz\nkouření\n/\nNo smoking", Wide, nullptr,
         Bilingual},
        {"zakaz-vstupu-nepovolanym-cz-en", "zakaz-vstupu.svg",
         "Zákaz vstupu\nnepovolaným osobám\n/\nNo entry for\nunauthorised persons", Tall, nullptr, Bilingual},
        {"ochrana-sluchu-cz-en", "ochrana-sluchu.svg", "Používejte\nochranu sluchu\n/\nWear ear protection", Tall,
         nullptr, Bilingual},
        {"nouzovy-vychod-cz-en", "nouzovy-vychod.svg", "Nouzový východ\n/\nEmergency exit", Tall, nullptr, Bilingual},
        {"prvni-pomoc-cz-en", "prvni-pomoc.svg", "První pomoc\n/\nFirst aid", Tall, nullptr, Bilingual},
        {"hasici-pristroj-cz-en", "hasici-pristroj.svg", "Hasicí přístroj\n/\nFire extinguisher", Tall, nullptr,
         Bilingual},
        {"pouze-pro-opravnene-osoby-cz-en", nullptr, "Pouze pro\noprávněné osoby\n/\nAuthorised persons only", Plate,
         "bila", Bilingual},

        // Stickers of the symbol alone; the text names them and returns in another layout.
        {"zakaz-koureni-symbol", "zakaz-koureni.svg", "Zákaz kouření", Sticker},
        {"zakaz-mobilu-symbol", "zakaz-mobilu.svg", "Zákaz používání\nmobilních telefonů", Sticker},
        {"elektricke-zarizeni-symbol", "elektrina.svg", "Pozor!\nElektrické zařízení", Sticker},
        {"vystraha-obecna-symbol", "vystraha-obecna.svg", "Pozor!\nNebezpečí úrazu", Sticker},
        {"horky-povrch-symbol", "horky-povrch.svg", "Pozor!\nHorký povrch", Sticker},
        {"ochrana-oci-symbol", "ochrana-oci.svg", "Používejte ochranu očí", Sticker},
        {"prvni-pomoc-symbol", "prvni-pomoc.svg", "První pomoc", Sticker},
        {"hasici-pristroj-symbol", "hasici-pristroj.svg", "Hasicí přístroj", Sticker},

        // Escape routes and fire equipment with the direction arrow beside the symbol; the running
        // figure faces the way the arrow points.
        {.name = "unikovy-vychod-vlevo",
         .pictogram = "nouzovy-vychod.svg",
         .text = "Nouzový východ",
         .layout = Escape,
         .arrow = ArrowDirection::Left,
         .mirrored = true},
        {.name = "unikovy-vychod-vpravo",
         .pictogram = "nouzovy-vychod.svg",
         .text = "Nouzový východ",
         .layout = Escape,
         .arrow = ArrowDirection::Right},
        {.name = "unikovy-vychod-nahoru",
         .pictogram = "nouzovy-vychod.svg",
         .text = "Nouzový východ",
         .layout = Escape,
         .arrow = ArrowDirection::Up},
        {.name = "unikovy-vychod-dolu",
         .pictogram = "nouzovy-vychod.svg",
         .text = "Nouzový východ",
         .layout = Escape,
         .arrow = ArrowDirection::Down},
        {.name = "unikovy-vychod-vlevo-nahoru",
         .pictogram = "nouzovy-vychod.svg",
         .text = "Nouzový východ",
         .layout = Escape,
         .arrow = ArrowDirection::UpLeft,
         .mirrored = true},
        {.name = "unikovy-vychod-vpravo-nahoru",
         .pictogram = "nouzovy-vychod.svg",
         .text = "Nouzový východ",
         .layout = Escape,
         .arrow = ArrowDirection::UpRight},
        {.name = "unikovy-vychod-vlevo-dolu",
         .pictogram = "nouzovy-vychod.svg",
         .text = "Nouzový východ",
         .layout = Escape,
         .arrow = ArrowDirection::DownLeft,
         .mirrored = true},
        {.name = "unikovy-vychod-vpravo-dolu",
         .pictogram = "nouzovy-vychod.svg",
         .text = "Nouzový východ",
         .layout = Escape,
         .arrow = ArrowDirection::DownRight},
        // Fire equipment and first aid, the arrow showing the way to them.
        {.name = "hasici-pristroj-vlevo",
         .pictogram = "hasici-pristroj.svg",
         .text = "Hasicí přístroj",
         .layout = Escape,
         .arrow = ArrowDirection::Left},
        {.name = "hasici-pristroj-vpravo",
         .pictogram = "hasici-pristroj.svg",
         .text = "Hasicí přístroj",
         .layout = Escape,
         .arrow = ArrowDirection::Right},
        {.name = "hasici-pristroj-dolu",
         .pictogram = "hasici-pristroj.svg",
         .text = "Hasicí přístroj",
         .layout = Escape,
         .arrow = ArrowDirection::Down},
        {.name = "pozarni-hydrant-vlevo",
         .pictogram = "pozarni-hydrant.svg",
         .text = "Požární hydrant",
         .layout = Escape,
         .arrow = ArrowDirection::Left},
        {.name = "pozarni-hydrant-vpravo",
         .pictogram = "pozarni-hydrant.svg",
         .text = "Požární hydrant",
         .layout = Escape,
         .arrow = ArrowDirection::Right},
        {.name = "pozarni-poplach-vpravo",
         .pictogram = "tlacitko-pozarniho-poplachu.svg",
         .text = "Tlačítko\npožárního poplachu",
         .layout = Escape,
         .arrow = ArrowDirection::Right},
        {.name = "pozarni-telefon-vlevo",
         .pictogram = "pozarni-telefon.svg",
         .text = "Požární telefon",
         .layout = Escape,
         .arrow = ArrowDirection::Left},
        {.name = "prvni-pomoc-vlevo",
         .pictogram = "prvni-pomoc.svg",
         .text = "První pomoc",
         .layout = Escape,
         .arrow = ArrowDirection::Left},
        {.name = "prvni-pomoc-vpravo",
         .pictogram = "prvni-pomoc.svg",
         .text = "První pomoc",
         .layout = Escape,
         .arrow = ArrowDirection::Right},
        {.name = "defibrilator-vpravo",
         .pictogram = "defibrilator.svg",
         .text = "Defibrilátor (AED)",
         .layout = Escape,
         .arrow = ArrowDirection::Right},
        {.name = "ocni-sprcha-vlevo",
         .pictogram = "ocni-sprcha.svg",
         .text = "Oční sprcha",
         .layout = Escape,
         .arrow = ArrowDirection::Left},
        {.name = "shromazdiste-vpravo",
         .pictogram = "shromazdiste.svg",
         .text = "Shromaždiště",
         .layout = Escape,
         .arrow = ArrowDirection::Right},

        // Several symbols on one carrier with one text.
        {"pouzivejte-ochranne-pomucky",
         "ochrana-hlavy.svg",
         "Používejte\nochranné pomůcky",
         Several,
         nullptr,
         {},
         ArrowDirection::Left,
         "ochrana-oci.svg,ochrana-sluchu.svg,ochrana-rukou.svg"},
        {.name = "ochrana-hlavy-a-sluchu",
         .pictogram = "ochrana-hlavy.svg",
         .text = "Používejte ochrannou\npřilbu a ochranu sluchu",
         .layout = Several,
         .morePictograms = "ochrana-sluchu.svg"},
        {.name = "ochrana-oci-a-sluchu",
         .pictogram = "ochrana-oci.svg",
         .text = "Používejte ochranu\nočí a sluchu",
         .layout = Several,
         .morePictograms = "ochrana-sluchu.svg"},
        {.name = "ochrana-oci-a-rukou",
         .pictogram = "ochrana-oci.svg",
         .text = "Používejte ochranu očí\na ochranné rukavice",
         .layout = Several,
         .morePictograms = "ochrana-rukou.svg"},
        {.name = "ochranna-obuv-a-rukavice",
         .pictogram = "ochrana-nohou.svg",
         .text = "Používejte ochrannou\nobuv a rukavice",
         .layout = Several,
         .morePictograms = "ochrana-rukou.svg"},
        {.name = "prilba-vesta-a-obuv",
         .pictogram = "ochrana-hlavy.svg",
         .text = "Používejte přilbu,\nreflexní vestu a obuv",
         .layout = Several,
         .morePictograms = "reflexni-vesta.svg,ochrana-nohou.svg"},
        {.name = "stit-rukavice-a-odev",
         .pictogram = "ochranny-stit-obliceje.svg",
         .text = "Používejte ochranný štít,\nrukavice a oděv",
         .layout = Several,
         .morePictograms = "ochrana-rukou.svg,ochranny-odev.svg"},
        {.name = "ochrana-dychadel-oci-a-rukou",
         .pictogram = "ochrana-dychadel.svg",
         .text = "Používejte ochranu\ndýchadel, očí a rukou",
         .layout = Several,
         .morePictograms = "ochrana-oci.svg,ochrana-rukou.svg"},
        {.name = "zakaz-koureni-a-ohne",
         .pictogram = "zakaz-koureni.svg",
         .text = "Zákaz kouření\na otevřeného ohně",
         .layout = Several,
         .morePictograms = "zakaz-otevreneho-ohne.svg"},
        {.name = "zakaz-jidla-piti-a-koureni",
         .pictogram = "zakaz-jidla-a-piti.svg",
         .text = "Zákaz jídla, pití\na kouření",
         .layout = Several,
         .morePictograms = "zakaz-koureni.svg"},
        {.name = "zakaz-telefonovani-a-fotografovani",
         .pictogram = "zakaz-mobilu.svg",
         .text = "Zákaz telefonování\na fotografování",
         .layout = Several,
         .morePictograms = "zakaz-fotografovani.svg"},
        {.name = "zakaz-psu-a-jizdy-na-kole",
         .pictogram = "zakaz-psu.svg",
         .text = "Zákaz vstupu se psy\na jízdy na kole",
         .layout = Several,
         .morePictograms = "zakaz-jizdy-na-kole.svg"},
        {.name = "horlave-a-vybusne-latky",
         .pictogram = "horlave-latky.svg",
         .text = "Pozor!\nHořlavé a výbušné látky",
         .layout = Several,
         .morePictograms = "vybuch.svg"},
        {.name = "jedovate-a-zirave-latky",
         .pictogram = "jed.svg",
         .text = "Pozor!\nJedovaté a žíravé látky",
         .layout = Several,
         .morePictograms = "ziravina.svg"},
        {.name = "voziky-a-zavesene-bremeno",
         .pictogram = "vozik.svg",
         .text = "Pozor! Provoz vozíků\na zavěšená břemena",
         .layout = Several,
         .morePictograms = "zavesene-bremeno.svg"},
        {.name = "prvni-pomoc-a-defibrilator",
         .pictogram = "prvni-pomoc.svg",
         .text = "První pomoc\na defibrilátor (AED)",
         .layout = Several,
         .morePictograms = "defibrilator.svg"},
        {.name = "ocni-a-nouzova-sprcha",
         .pictogram = "ocni-sprcha.svg",
         .text = "Oční\na nouzová sprcha",
         .layout = Several,
         .morePictograms = "nouzova-sprcha.svg"},
        {.name = "hasici-pristroj-a-poplach",
         .pictogram = "hasici-pristroj.svg",
         .text = "Hasicí přístroj\na požární poplach",
         .layout = Several,
         .morePictograms = "tlacitko-pozarniho-poplachu.svg"},
        {.name = "hasici-pristroj-a-hydrant",
         .pictogram = "hasici-pristroj.svg",
         .text = "Hasicí přístroj\na požární hydrant",
         .layout = Several,
         .morePictograms = "pozarni-hydrant.svg"},
    };
    return kEntries;
}

QStringList morePictogramsOf(const TemplateEntry& entry)
{
    return entry.morePictograms ? QString::fromLatin1(entry.morePictograms).split(QLatin1Char(',')) : QStringList();
}

SignDocument composeTemplate(const TemplateEntry& entry, const QString& family, const QByteArray& pictogram,
                             const std::vector<QByteArray>& more)
{
    // The frame and the background of each family: a frame's own, else the one named.
    struct Look {
        const char* family;
        FrameStyle frame;
        const char* background;
    };
    static constexpr Look kLooks[] = {
        {"zakazove", FrameProhibition, nullptr},
        {"vystrazne", FrameWarning, nullptr},
        {"prikazove", FrameMandatory, nullptr},
        {"zachranne", FrameNone, "zelena"},
        {"pozarni", FrameNone, "cervena"},
        {"informacni", FrameNone, "modra"},
        {"bila", FrameNone, "bila"},
    };
    const Look* look = nullptr;
    for (const Look& l : kLooks)
        if (family == QLatin1String(l.family))
            look = &l;
    if (!look)
        throw std::runtime_error("unknown family " + family.toStdString() + " of " + entry.name);
    SignDocument d;
    SignExportSettings& s = d.settings;
    s.layout = entry.layout;
    s.arrow = entry.arrow;
    s.textStyles = entry.styles;
    // The export's size and the page in the layout's proportion, as choosing the layout links them.
    s.height = linkedHeight(s.width, entry.layout);
    d.page.height = linkedHeight(d.page.width, entry.layout);
    s.frame = look->frame;
    s.background = look->background ? backgroundOfItem(backgroundItemOfKey(QLatin1String(look->background)).value())
                                    : frameBackground(look->frame);
    s.textColor = automaticTextColor(s.background);
    s.fitText = true;
    // A plate's text is all it shows: as large as it fits, within a margin of the plate's height.
    if (entry.layout == SignLayoutKind::TextOnly)
        s.textSize = kTemplatePlatePoints;
    s.standardLook = true;
    if (entry.pictogram) {
        s.picturePath = QString::fromLatin1(entry.pictogram);
        s.pictureData = pictogram;
    }
    s.transparentColor = kWhite;
    s.record.mirroredX = entry.mirrored;
    const QStringList names = morePictogramsOf(entry);
    for (qsizetype i = 0; i < names.size() && i < static_cast<qsizetype>(more.size()); ++i) {
        SignPicture p;
        p.path = names[i];
        p.data = more[static_cast<size_t>(i)];
        s.otherPictures.push_back(std::move(p));
    }
    d.text = QString::fromUtf8(entry.text);
    return d;
}

std::optional<int> templateTextPoints(const SignDocument& sign)
{
    SignExportSettings settings = sign.settings;
    settings.lines = wrapTextLines(sign.text, textBoxFont(), kTextBoxWrapWidth);
    // The text's band follows from how many symbols stand above it.
    const int symbols = signSymbolCount(settings);
    const SignContent content =
        symbols > 1 ? signContentOf(settings, std::vector<PixelSize>(static_cast<size_t>(symbols),
                                                                     PixelSize{kPreviewWidth, kPreviewWidth}))
                    : signContentOf(settings);
    const SignLayout layout = layOutSign(content, {kPreviewWidth, kPreviewWidth}, previewTarget(), SignTextMeasure());
    const bool drawsText = std::any_of(layout.elements.begin(), layout.elements.end(),
                                       [](const SignElement& e) { return std::holds_alternative<TextElement>(e); });
    if (!drawsText)
        return std::nullopt;
    return layout.text.previewPoints;
}
