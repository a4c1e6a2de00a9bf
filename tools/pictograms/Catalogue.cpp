#include "Pictograms.h"

namespace {

using enum FileFormat;
using enum Family;

// Sizes in design units of 5 pixels: square, wide and tall pictures alike, so that the sign's
// fitting of every shape gets used. The first pictograms are the test fixtures' bitmaps too, the
// formats taking turns. A family's pictograms stand together, in the order a list shows them.
constexpr Pictogram kPictograms[] = {
    // Warnings
    {"vystraha-obecna", Vystrazne, "Obecná výstraha", "pozor nebezpečí vykřičník výstraha", 50, 120, drawVystrahaObecna,
     Png},
    {"elektrina", Vystrazne, "Nebezpečí úrazu elektrickým proudem", "elektřina napětí proud blesk elektrické zařízení",
     72, 120, drawElektrina, Gif},
    {"ohen", Vystrazne, "Nebezpečí požáru", "oheň plamen požár hoření hořlavina", 100, 110, drawOhen, Bmp},
    {"vybuch", Vystrazne, "Výbušné látky", "výbuch exploze výbušnina", 110, 100, drawVybuch, Png},
    {"jed", Vystrazne, "Jedovaté látky", "jed toxické otrava lebka", 100, 100, drawJed, Gif},
    {"ziravina", Vystrazne, "Žíravé látky", "žíravina kyselina louh leptání chemikálie", 120, 90, drawZiravina, Bmp},
    {"radiace", Vystrazne, "Radioaktivní látky", "radiace ionizující záření radioaktivita", 100, 100, drawRadiace, Png},
    {"biologicke-riziko", Vystrazne, "Biologické riziko", "infekce bakterie viry biohazard nákaza", 100, 100,
     drawBiologickeRiziko, Gif},
    {"kluzka-podlaha", Vystrazne, "Kluzká podlaha", "uklouznutí pád mokrá podlaha náledí", 120, 90, drawKluzkaPodlaha,
     Bmp},
    {"vozik", Vystrazne, "Pozor, vysokozdvižné vozíky", "vozík vysokozdvižný ještěrka doprava sklad", 120, 90,
     drawVozik, Png},
    {"horky-povrch", Vystrazne, "Horký povrch", "horko teplo popálení vysoká teplota", 100, 100, drawHorkyPovrch, Gif},
    {"zavesene-bremeno", Vystrazne, "Zavěšené břemeno", "jeřáb břemeno hák náklad", 90, 110, drawZaveseneBremeno, Png},
    {"horlave-latky", Vystrazne, "Hořlavé látky", "hořlavina oheň plamen sud palivo", 100, 110, drawHorlaveLatky},
    {"oxidujici-latky", Vystrazne, "Oxidující látky", "oxidace okysličovadlo plamen kruh chemikálie", 100, 110,
     drawOxidujiciLatky},
    {"tlakove-lahve", Vystrazne, "Tlakové lahve", "lahev plyn tlak stlačený plyn bomba", 100, 110, drawTlakoveLahve},
    {"nizka-teplota", Vystrazne, "Nízká teplota", "mráz chlad zmrznutí omrzliny sněhová vločka", 100, 100,
     drawNizkaTeplota},
    {"laserove-zareni", Vystrazne, "Laserové záření", "laser paprsek záření", 120, 90, drawLaseroveZareni},
    {"magneticke-pole", Vystrazne, "Magnetické pole", "magnet magnetismus pole", 100, 110, drawMagnetickePole},
    {"nabijeni-akumulatoru", Vystrazne, "Nabíjení akumulátorů", "akumulátor baterie nabíjení nabíječka", 110, 90,
     drawNabijeniAkumulatoru},
    {"neionizujici-zareni", Vystrazne, "Neionizující záření", "anténa vysílač elektromagnetické záření vlny", 100, 110,
     drawNeionizujiciZareni},
    {"nebezpecne-pro-zdravi", Vystrazne, "Nebezpečné pro zdraví", "zdraví karcinogenní mutagenní toxické chemikálie",
     90, 110, drawNebezpecneProZdravi},
    {"nebezpecne-pro-zivotni-prostredi", Vystrazne, "Nebezpečné pro životní prostředí",
     "příroda životní prostředí ryba strom ekologie", 120, 100, drawNebezpecneProZivotniProstredi},
    {"nebezpeci-zakopnuti", Vystrazne, "Nebezpečí zakopnutí", "zakopnutí překážka pád nerovnost", 120, 90,
     drawNebezpeciZakopnuti},
    {"volna-hloubka", Vystrazne, "Volná hloubka, nebezpečí pádu", "pád hloubka okraj výška propadnutí", 100, 110,
     drawVolnaHloubka},
    {"nebezpeci-skripnuti-rukou", Vystrazne, "Nebezpečí skřípnutí rukou", "ruka skřípnutí lis rozdrcení stroj", 100,
     110, drawNebezpeciSkripnutiRukou},
    {"padajici-predmety", Vystrazne, "Padající předměty", "pád předmětů náklad shora stavba", 90, 110,
     drawPadajiciPredmety},
    {"pozor-pes", Vystrazne, "Pozor, pes", "pes hlídací pes zvíře", 120, 90, drawPozorPes},

    // Prohibitions
    {"zakaz-koureni", Zakazove, "Zákaz kouření", "kouření cigareta nekuřáci", 110, 70, drawZakazKoureni, Bmp},
    {"zakaz-otevreneho-ohne", Zakazove, "Zákaz otevřeného ohně", "oheň plamen zápalka sirka otevřený oheň", 80, 110,
     drawZakazOtevrenehoOhne, Png},
    {"zakaz-vstupu", Zakazove, "Zákaz vstupu", "vstup chodci nepovolaným osobám", 70, 120, drawZakazVstupu, Gif},
    {"zakaz-mobilu", Zakazove, "Zákaz používání mobilních telefonů", "mobil telefon mobilní telefon", 60, 110,
     drawZakazMobilu, Bmp},
    {"zakaz-haseni-vodou", Zakazove, "Zákaz hašení vodou", "hašení voda oheň nehasit vodou", 100, 100,
     drawZakazHaseniVodou, Gif},
    {"nespinat-pracuje-se", Zakazove, "Nespínat, pracuje se", "vypínač nezapínat údržba vypnuto zapnout", 100, 100,
     drawNespinatPracujeSe},
    {"zakaz-jidla-a-piti", Zakazove, "Zákaz jídla a pití", "jídlo pití jíst pít občerstvení", 110, 100,
     drawZakazJidlaAPiti},
    {"nepitna-voda", Zakazove, "Nepitná voda", "voda pití užitková voda kohoutek", 90, 110, drawPitnaVoda},
    {"zakaz-vjezdu-voziku", Zakazove, "Zákaz vjezdu vozíků", "vozík vysokozdvižný vjezd doprava", 120, 90, drawVozik},
    {"zakaz-dotyku", Zakazove, "Zákaz dotyku", "nedotýkat se ruka dotyk sahat", 90, 110, drawZakazDotyku},
    {"zakaz-vstupu-s-kardiostimulatorem", Zakazove, "Zákaz vstupu s kardiostimulátorem",
     "kardiostimulátor implantát srdce magnetické pole", 90, 110, drawZakazVstupuSKardiostimulatorem},
    {"zakaz-fotografovani", Zakazove, "Zákaz fotografování", "fotoaparát foto fotografování focení kamera", 110, 90,
     drawZakazFotografovani},
    {"zakaz-kovovych-predmetu", Zakazove, "Zákaz vstupu s kovovými předměty", "kov hodinky klíče kovové předměty", 110,
     100, drawZakazKovovychPredmetu},
    {"zakaz-pouziti-vytahu-pri-pozaru", Zakazove, "Nepoužívat výtah při požáru", "výtah požár evakuace oheň", 110, 110,
     drawZakazPouzitiVytahuPriPozaru},
    {"zakaz-koupani", Zakazove, "Zákaz koupání", "koupání plavání voda", 120, 90, drawZakazKoupani},
    {"zakaz-jizdy-na-kole", Zakazove, "Zákaz jízdy na kole", "kolo jízdní kolo cyklista", 120, 80, drawJizdniKolo},
    {"zakaz-psu", Zakazove, "Zákaz vstupu se psy", "pes psi zvíře", 120, 90, drawPozorPes},

    // Orders
    {"ochrana-oci", Prikazove, "Používej ochranu očí", "brýle ochranné brýle oči zrak", 100, 100, drawOchranaOci, Png},
    {"ochrana-sluchu", Prikazove, "Používej ochranu sluchu", "sluchátka chrániče sluchu hluk uši", 100, 100,
     drawOchranaSluchu, Gif},
    {"ochrana-hlavy", Prikazove, "Používej ochrannou přilbu", "přilba helma hlava", 100, 100, drawOchranaHlavy, Bmp},
    {"ochrana-dychadel", Prikazove, "Používej ochranu dýchadel", "respirátor maska dýchání filtr prach", 100, 100,
     drawOchranaDychadel, Bmp},
    {"ochrana-rukou", Prikazove, "Používej ochranné rukavice", "rukavice ruce", 90, 110, drawOchranaRukou, Png},
    {"ochrana-nohou", Prikazove, "Používej ochrannou obuv", "obuv boty nohy", 120, 90, drawOchranaNohou, Gif},
    {"ochranny-stit-obliceje", Prikazove, "Používej ochranný štít obličeje", "štít obličej hledí oči", 100, 100,
     drawOchrannyStitObliceje},
    {"reflexni-vesta", Prikazove, "Používej reflexní vestu", "vesta reflexní oděv viditelnost", 100, 110,
     drawReflexniVesta},
    {"ochranny-odev", Prikazove, "Používej ochranný oděv", "oděv plášť oblek pracovní oděv", 100, 110,
     drawOchrannyOdev},
    {"bezpecnostni-postroj", Prikazove, "Používej bezpečnostní postroj", "postroj úvazek jištění pád výška lano", 90,
     110, drawBezpecnostniPostroj},
    {"myti-rukou", Prikazove, "Umyj si ruce", "mytí ruce hygiena voda", 90, 110, drawMytiRukou},
    {"pouzij-chodnik", Prikazove, "Používej chodník pro chodce", "chodník chodci pěší cesta", 70, 120, drawZakazVstupu},
    {"odpojit-pred-udrzbou", Prikazove, "Před údržbou odpoj od sítě", "odpojit zástrčka zásuvka údržba oprava", 110, 90,
     drawOdpojitPredUdrzbou},
    {"precti-navod", Prikazove, "Přečti si návod", "návod kniha příručka instrukce", 110, 90, drawPrectiNavod},
    {"uzemnit", Prikazove, "Uzemni", "uzemnění zem elektřina", 90, 100, drawUzemnit},

    // Escape and first aid
    {"prvni-pomoc", Zachranne, "První pomoc", "lékárnička kříž zdravotník ošetření", 100, 100, drawPrvniPomoc, Bmp},
    {"nouzovy-vychod", Zachranne, "Nouzový východ", "východ únik evakuace dveře", 120, 90, drawNouzovyVychod, Gif},
    {"unikova-cesta-doleva", Zachranne, "Úniková cesta doleva", "únik východ evakuace šipka vlevo", 120, 66,
     drawUnikovaCestaDoleva},
    {"unikova-cesta-doprava", Zachranne, "Úniková cesta doprava", "únik východ evakuace šipka vpravo", 120, 66,
     drawUnikovaCestaDoprava},
    {"unikova-cesta-nahoru", Zachranne, "Úniková cesta nahoru", "únik východ evakuace šipka rovně nahoru", 120, 66,
     drawUnikovaCestaNahoru},
    {"unikova-cesta-dolu", Zachranne, "Úniková cesta dolů", "únik východ evakuace šipka dolů", 120, 66,
     drawUnikovaCestaDolu},
    {"shromazdiste", Zachranne, "Shromaždiště", "shromáždění evakuace místo srazu", 110, 110, drawShromazdiste},
    {"defibrilator", Zachranne, "Defibrilátor (AED)", "AED defibrilátor srdce oživení resuscitace", 100, 100,
     drawDefibrilator},
    {"ocni-sprcha", Zachranne, "Oční sprcha", "oči výplach sprcha voda", 100, 100, drawOcniSprcha},
    {"nouzova-sprcha", Zachranne, "Nouzová sprcha", "sprcha bezpečnostní sprcha voda chemikálie", 90, 110,
     drawNouzovaSprcha},
    {"nouzovy-telefon", Zachranne, "Nouzový telefon", "telefon tísňové volání pomoc", 100, 100, drawNouzovyTelefon},
    {"nositka", Zachranne, "Nosítka", "nosítka zraněný transport", 120, 80, drawNositka},
    {"zachranny-kruh", Zachranne, "Záchranný kruh", "kruh voda tonutí záchrana", 100, 100, drawZachrannyKruh},

    // Fire-fighting
    {"hasici-pristroj", Pozarni, "Hasicí přístroj", "hasičák hašení požár", 70, 120, drawHasiciPristroj, Png},
    {"pozarni-hydrant", Pozarni, "Požární hydrant", "hydrant hadice hadicový naviják hašení", 100, 100,
     drawPozarniHydrant},
    {"nadzemni-hydrant", Pozarni, "Nadzemní hydrant", "hydrant venkovní voda hasiči", 80, 110, drawNadzemniHydrant},
    {"tlacitko-pozarniho-poplachu", Pozarni, "Tlačítko požárního poplachu", "tlačítko poplach hlásič požár", 100, 100,
     drawTlacitkoPozarnihoPoplachu},
    {"pozarni-telefon", Pozarni, "Požární telefon", "telefon požár ohlášení hasiči", 100, 100, drawPozarniTelefon},
    {"pozarni-zebrik", Pozarni, "Požární žebřík", "žebřík únik hasiči", 90, 110, drawPozarniZebrik},

    // Information
    {"hlavni-vypinac-elektriny", Informacni, "Hlavní vypínač elektřiny", "vypínač elektřina proud jistič", 110, 100,
     drawHlavniVypinacElektriny},
    {"hlavni-uzaver-plynu", Informacni, "Hlavní uzávěr plynu", "plyn uzávěr ventil kohout", 110, 100,
     drawHlavniUzaverPlynu},
    {"hlavni-uzaver-vody", Informacni, "Hlavní uzávěr vody", "voda uzávěr ventil kohout", 110, 100,
     drawHlavniUzaverVody},
    {"pitna-voda", Informacni, "Pitná voda", "voda pití kohoutek", 90, 110, drawPitnaVoda, Bmp},
    {"bezbarierovy-pristup", Informacni, "Bezbariérový přístup", "vozíčkář invalida bezbariérový", 100, 100,
     drawBezbarierovyPristup, Png},
    {"toalety", Informacni, "Toalety", "WC záchod muži ženy", 120, 100, drawToalety, Gif},
    {"toalety-muzi", Informacni, "Toalety muži", "WC záchod muži pánové", 60, 100, drawToaletyMuzi},
    {"toalety-zeny", Informacni, "Toalety ženy", "WC záchod ženy dámy", 60, 100, drawToaletyZeny},
    {"sipka-doleva", Informacni, "Šipka doleva", "šipka směr vlevo", 100, 100, drawSipkaDoleva},
    {"sipka-doprava", Informacni, "Šipka doprava", "šipka směr vpravo", 100, 100, drawSipkaDoprava},
    {"sipka-nahoru", Informacni, "Šipka nahoru", "šipka směr rovně nahoru", 100, 100, drawSipkaNahoru},
    {"sipka-dolu", Informacni, "Šipka dolů", "šipka směr dolů", 100, 100, drawSipkaDolu},
    {"sipka-doleva-nahoru", Informacni, "Šipka doleva nahoru", "šipka směr šikmo vlevo", 100, 100,
     drawSipkaDolevaNahoru},
    {"sipka-doprava-nahoru", Informacni, "Šipka doprava nahoru", "šipka směr šikmo vpravo", 100, 100,
     drawSipkaDopravaNahoru},
    {"sipka-doleva-dolu", Informacni, "Šipka doleva dolů", "šipka směr šikmo vlevo dolů", 100, 100,
     drawSipkaDolevaDolu},
    {"sipka-doprava-dolu", Informacni, "Šipka doprava dolů", "šipka směr šikmo vpravo dolů", 100, 100,
     drawSipkaDopravaDolu},
    {"informace", Informacni, "Informace", "informace recepce dotazy", 50, 110, drawInformace},
    {"parkoviste", Informacni, "Parkoviště", "parkování auto parkoviště", 80, 100, drawParkoviste},
    {"kolarna", Informacni, "Parkování kol", "kolo jízdní kolo kolárna stojan", 120, 80, drawJizdniKolo},
    {"vytah", Informacni, "Výtah", "výtah zdviž patra", 90, 110, drawVytah},
    {"schody", Informacni, "Schodiště", "schody schodiště patro", 110, 100, drawSchody},
    {"satna", Informacni, "Šatna", "šatna věšák oblečení převlékárna", 110, 80, drawSatna},
    {"sprchy", Informacni, "Sprchy", "sprcha umývárna hygiena", 100, 110, drawSprchy},
    {"kuchynka", Informacni, "Kuchyňka", "káva čaj kuchyňka přestávka", 100, 100, drawKuchynka},
    {"jidelna", Informacni, "Jídelna", "jídlo jídelna restaurace příbor", 100, 100, drawJidelna},
    {"kurarna", Informacni, "Kuřárna", "kouření kuřáci místo pro kouření cigareta", 110, 70, drawZakazKoureni},
    {"odpadkovy-kos", Informacni, "Odpadkový koš", "odpad koš odpadky smetí", 90, 110, drawOdpadkovyKos},
    {"telefon", Informacni, "Telefon", "telefon volání", 100, 100, drawTelefon},
    {"wifi", Informacni, "Wi-Fi", "wifi internet bezdrátová síť připojení", 100, 90, drawWifi},
    {"kamerovy-system", Informacni, "Prostor je monitorován kamerou", "kamera kamerový systém monitorování záznam", 120,
     90, drawKamerovySystem},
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

const char* familyKey(Family family)
{
    switch (family) {
    case Family::Zakazove:
        return "zakazove";
    case Family::Vystrazne:
        return "vystrazne";
    case Family::Prikazove:
        return "prikazove";
    case Family::Zachranne:
        return "zachranne";
    case Family::Pozarni:
        return "pozarni";
    case Family::Informacni:
        return "informacni";
    }
    return "";
}

QString familyHeading(Family family)
{
    switch (family) {
    case Family::Zakazove:
        return QStringLiteral("Zákazové");
    case Family::Vystrazne:
        return QStringLiteral("Výstražné");
    case Family::Prikazove:
        return QStringLiteral("Příkazové");
    case Family::Zachranne:
        return QStringLiteral("Záchranné");
    case Family::Pozarni:
        return QStringLiteral("Požární");
    case Family::Informacni:
        return QStringLiteral("Informační");
    }
    return {};
}
