#include "pictures/CzechReasons.h"

#include <QImageReader>
#include <cstring>

#include <cstdio>
// jpeglib.h wants size_t and FILE declared before it.
#include <gif_lib.h>
#include <jerror.h>
#include <jpeglib.h>

QString czechJpegReason(int code)
{
    switch (code) {
    case JERR_NO_SOI:
        return QStringLiteral("nezačíná jako soubor JPEG");
    case JERR_INPUT_EOF:
    case JWRN_JPEG_EOF:
        return QStringLiteral("soubor je neúplný, chybí jeho konec");
    case JERR_IMAGE_TOO_BIG:
    case JERR_WIDTH_OVERFLOW:
        return QStringLiteral("udává větší rozměry, než jaké formát JPEG dovoluje");
    case JERR_EMPTY_IMAGE:
        return QStringLiteral("udává obrázek bez obrazových bodů");
    case JERR_SOF_UNSUPPORTED:
    case JERR_BAD_PRECISION:
    case JERR_NOT_COMPILED:
    case JERR_CONVERSION_NOTIMPL:
    case JERR_BAD_J_COLORSPACE:
    case JERR_COMPONENT_COUNT:
        return QStringLiteral("používá druh kódování nebo barev JPEG, který program nečte");
    case JERR_OUT_OF_MEMORY:
    case JERR_VIRTUAL_BUG:
        return QStringLiteral("na jeho dekódování nestačí paměť");
    case JERR_BAD_HUFF_TABLE:
    case JERR_NO_HUFF_TABLE:
    case JERR_DHT_INDEX:
    case JWRN_HUFF_BAD_CODE:
        return QStringLiteral("tabulky kódování jsou poškozené");
    case JERR_NO_QUANT_TABLE:
    case JERR_DQT_INDEX:
        return QStringLiteral("tabulky kvantování jsou poškozené");
    case JWRN_HIT_MARKER:
    case JWRN_MUST_RESYNC:
    case JWRN_BOGUS_PROGRESSION:
    case JERR_BAD_PROGRESSION:
    case JERR_BAD_DCT_COEF:
        return QStringLiteral("obrazová data jsou poškozená");
    default:
        // Markers, lengths and the order of the file's parts.
        return QStringLiteral("stavba souboru je porušená, chyba dekodéru č. %1").arg(code);
    }
}

QString czechPngReason(const char* message)
{
    const char* text = message ? message : "";
    const auto says = [text](const char* part) { return std::strstr(text, part) != nullptr; };
    if (says("end of file") || says("Read Error") || says("Not enough image data"))
        return QStringLiteral("soubor je neúplný, chybí jeho konec");
    if (says("CRC"))
        return QStringLiteral("kontrolní součet jedné z jeho částí nesouhlasí");
    if (says("signature") || says("Not a PNG"))
        return QStringLiteral("nezačíná jako soubor PNG");
    if (says("IHDR") || says("Image width") || says("Image height") || says("bit depth") || says("color type"))
        return QStringLiteral("hlavička obrázku udává nepřípustné hodnoty");
    if (says("PLTE") || says("palette"))
        return QStringLiteral("tabulka barev je poškozená");
    if (says("IDAT") || says("distance") || says("header check") || says("compressed") || says("zlib") ||
        says("inflate") || says("filter") || says("block type") || says("code"))
        return QStringLiteral("komprimovaná obrazová data jsou poškozená");
    if (says("memory") || says("Out of"))
        return QStringLiteral("na jeho dekódování nestačí paměť");
    return QStringLiteral("stavba souboru je porušená");
}

QString czechGifReason(int error)
{
    switch (error) {
    case D_GIF_ERR_NOT_GIF_FILE:
        return QStringLiteral("nezačíná jako soubor GIF");
    case D_GIF_ERR_READ_FAILED:
    case D_GIF_ERR_EOF_TOO_SOON:
        return QStringLiteral("soubor je neúplný, chybí jeho konec");
    case D_GIF_ERR_NO_SCRN_DSCR:
    case D_GIF_ERR_NO_IMAG_DSCR:
        return QStringLiteral("chybí popis obrázku");
    case D_GIF_ERR_NO_COLOR_MAP:
        return QStringLiteral("chybí tabulka barev");
    case D_GIF_ERR_NOT_ENOUGH_MEM:
        return QStringLiteral("na jeho dekódování nestačí paměť");
    case D_GIF_ERR_DATA_TOO_BIG:
    case D_GIF_ERR_IMAGE_DEFECT:
        return QStringLiteral("obrazová data jsou poškozená");
    default:
        return QStringLiteral("stavba souboru je porušená");
    }
}

QString czechImageReaderReason(int error)
{
    switch (static_cast<QImageReader::ImageReaderError>(error)) {
    case QImageReader::InvalidDataError:
        return QStringLiteral("obrazová data jsou poškozená nebo neúplná");
    case QImageReader::UnsupportedFormatError:
        return QStringLiteral("takový druh souboru program nečte");
    case QImageReader::DeviceError:
        return QStringLiteral("soubor nelze přečíst");
    default:
        return QStringLiteral("stavba souboru je porušená");
    }
}

QString czechXmlReason(QXmlStreamReader::Error error, qint64 line)
{
    QString what;
    switch (error) {
    case QXmlStreamReader::PrematureEndOfDocumentError:
        what = QStringLiteral("soubor končí uprostřed zápisu");
        break;
    case QXmlStreamReader::UnexpectedElementError:
        what = QStringLiteral("obsahuje neočekávaný prvek");
        break;
    case QXmlStreamReader::NotWellFormedError:
    case QXmlStreamReader::CustomError:
    case QXmlStreamReader::NoError:
        what = QStringLiteral("zápis XML je porušený");
        break;
    }
    return QStringLiteral("%1 na řádku %2").arg(what).arg(line);
}

QString czechJsonReason(QJsonParseError::ParseError error, int offset)
{
    QString what;
    switch (error) {
    case QJsonParseError::UnterminatedObject:
    case QJsonParseError::UnterminatedArray:
    case QJsonParseError::UnterminatedString:
        what = QStringLiteral("soubor končí uprostřed údajů");
        break;
    case QJsonParseError::MissingNameSeparator:
    case QJsonParseError::MissingValueSeparator:
        what = QStringLiteral("chybí dvojtečka nebo čárka mezi údaji");
        break;
    case QJsonParseError::IllegalValue:
    case QJsonParseError::IllegalNumber:
        what = QStringLiteral("nepřípustná hodnota");
        break;
    case QJsonParseError::IllegalEscapeSequence:
    case QJsonParseError::IllegalUTF8String:
        what = QStringLiteral("text není platný zápis UTF-8");
        break;
    case QJsonParseError::DeepNesting:
        what = QStringLiteral("údaje jsou vnořeny příliš hluboko");
        break;
    case QJsonParseError::DocumentTooLarge:
        what = QStringLiteral("soubor je příliš velký");
        break;
    case QJsonParseError::GarbageAtEnd:
        what = QStringLiteral("za koncem údajů následuje další text");
        break;
    default:
        what = QStringLiteral("zápis je porušený");
        break;
    }
    return QStringLiteral("chyba JSON na znaku %1: %2").arg(offset).arg(what);
}
