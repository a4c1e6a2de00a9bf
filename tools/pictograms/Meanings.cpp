#include "Meanings.h"

#include <utility>

namespace {

// By pictogram, in the catalogue's order. A pictogram with no registered meaning of its own (an
// arrow of an information sign, a room's plate, a sign some countries add) is not listed.
constexpr std::pair<std::string_view, std::string_view> kMeanings[] = {
    {"vystraha-obecna", "W001 Obecná výstražná značka"},
    {"elektrina", "W012 Výstraha před elektrickým napětím"},
    {"vybuch", "W002 Výstraha před výbušnými látkami"},
    {"jed", "W016 Výstraha před toxickými látkami"},
    {"ziravina", "W023 Výstraha před žíravými látkami"},
    {"radiace", "W003 Výstraha před radioaktivními látkami nebo ionizujícím zářením"},
    {"biologicke-riziko", "W009 Výstraha před biologickým nebezpečím"},
    {"kluzka-podlaha", "W011 Výstraha před kluzkým povrchem"},
    {"vozik", "W014 Výstraha před vysokozdvižnými vozíky"},
    {"horky-povrch", "W017 Výstraha před horkým povrchem"},
    {"zavesene-bremeno", "W015 Výstraha před zavěšeným břemenem"},
    {"horlave-latky", "W021 Výstraha před hořlavými látkami"},
    {"oxidujici-latky", "W028 Výstraha před oxidujícími látkami"},
    {"nizka-teplota", "W010 Výstraha před nízkou teplotou"},
    {"laserove-zareni", "W004 Výstraha před laserovým paprskem"},
    {"magneticke-pole", "W006 Výstraha před magnetickým polem"},
    {"nabijeni-akumulatoru", "W026 Výstraha před nebezpečím při nabíjení akumulátorů"},
    {"neionizujici-zareni", "W005 Výstraha před neionizujícím zářením"},
    {"nebezpeci-zakopnuti", "W007 Výstraha před překážkou na podlaze"},
    {"volna-hloubka", "W008 Výstraha před nebezpečím pádu"},
    {"nebezpeci-skripnuti-rukou", "W024 Výstraha před nebezpečím rozdrcení rukou"},
    {"pozor-pes", "W013 Výstraha před hlídacím psem"},
    {"zakaz-koureni", "P002 Zákaz kouření"},
    {"zakaz-otevreneho-ohne", "P003 Zákaz používání otevřeného ohně"},
    {"zakaz-vstupu", "P004 Zákaz průchodu"},
    {"zakaz-mobilu", "P013 Zákaz používání mobilních telefonů"},
    {"zakaz-haseni-vodou", "P011 Zákaz hašení vodou"},
    {"nespinat-pracuje-se", "P031 Neměňte stav vypínače"},
    {"zakaz-jidla-a-piti", "P022 Zákaz jídla a pití"},
    {"nepitna-voda", "P005 Nepitná voda"},
    {"zakaz-vjezdu-voziku", "P006 Zákaz vjezdu vysokozdvižných vozíků"},
    {"zakaz-dotyku", "P010 Nedotýkejte se"},
    {"zakaz-vstupu-s-kardiostimulatorem", "P007 Zákaz vstupu osobám s kardiostimulátorem"},
    {"zakaz-fotografovani", "P029 Zákaz fotografování"},
    {"zakaz-kovovych-predmetu", "P008 Zákaz kovových předmětů a hodinek"},
    {"zakaz-pouziti-vytahu-pri-pozaru", "P020 Nepoužívejte výtah v případě požáru"},
    {"zakaz-psu", "P021 Zákaz vstupu se psy"},
    {"ochrana-oci", "M004 Používejte ochranu očí"},
    {"ochrana-sluchu", "M003 Používejte ochranu sluchu"},
    {"ochrana-hlavy", "M014 Používejte ochranu hlavy"},
    {"ochrana-dychadel", "M017 Používejte ochranu dýchadel"},
    {"ochrana-rukou", "M009 Používejte ochranné rukavice"},
    {"ochrana-nohou", "M008 Používejte ochrannou obuv"},
    {"ochranny-stit-obliceje", "M013 Používejte ochranný štít obličeje"},
    {"reflexni-vesta", "M015 Používejte oděv s vysokou viditelností"},
    {"ochranny-odev", "M010 Používejte ochranný oděv"},
    {"bezpecnostni-postroj", "M018 Používejte bezpečnostní postroj"},
    {"myti-rukou", "M011 Umyjte si ruce"},
    {"pouzij-chodnik", "M024 Používejte tento chodník"},
    {"odpojit-pred-udrzbou", "M021 Před údržbou nebo opravou odpojte"},
    {"precti-navod", "M002 Přečtěte si návod k používání"},
    {"uzemnit", "M005 Připojte uzemňovací svorku"},
    {"prvni-pomoc", "E003 První pomoc"},
    {"unikova-cesta-doleva", "E001 Nouzový východ (vlevo)"},
    {"unikova-cesta-doprava", "E002 Nouzový východ (vpravo)"},
    {"shromazdiste", "E007 Shromaždiště po evakuaci"},
    {"defibrilator", "E010 Automatizovaný externí defibrilátor (AED)"},
    {"ocni-sprcha", "E011 Oční sprcha"},
    {"nouzova-sprcha", "E012 Bezpečnostní sprcha"},
    {"nouzovy-telefon", "E004 Nouzový telefon"},
    {"nositka", "E013 Nosítka"},
    {"hasici-pristroj", "F001 Hasicí přístroj"},
    {"tlacitko-pozarniho-poplachu", "F005 Tlačítko požárního poplachu"},
    {"pozarni-telefon", "F006 Telefon pro případ požáru"},
    {"pozarni-zebrik", "F003 Požární žebřík"},
};

} // namespace

std::string_view pictogramMeaning(std::string_view name)
{
    for (const auto& [pictogram, meaning] : kMeanings)
        if (pictogram == name)
            return meaning;
    return {};
}
