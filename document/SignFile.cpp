#include "document/SignFile.h"
#include "pictures/CzechReasons.h"

#include "document/SafeFile.h"
#include "document/SignFields.h"
#include "pixels/Errors.h"

#include "pictures/PictureLoader.h"
#include "pictures/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cstring>

namespace {

QString czechNumber(long long n) { return QLocale(QLocale::Czech, QLocale::CzechRepublic).toString(n); }

// Every complaint about the content names the file and the field.
[[noreturn]] void refuse(const QString& shownName, const QString& reason)
{
    throw SignFileError(QStringLiteral("Tabelku „%1“ nelze otevřít: %2.").arg(shownName, reason));
}

// Nesting of objects and arrays, counted outside strings, so the parser never meets a deep file.
bool nestingWithin(const QByteArray& bytes, int limit)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : bytes) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limit)
                return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

// Reads typed fields of one object; a missing or wrong-typed field is refused by its name.
class Fields {
public:
    Fields(const QJsonObject& object, const QString& shownName, const QString& prefix = QString())
        : object_(object), shownName_(shownName), prefix_(prefix)
    {
    }

    QJsonValue require(const char* key, QJsonValue::Type type, const QString& what) const
    {
        const QJsonValue value = object_.value(QLatin1String(key));
        if (value.isUndefined())
            refuse(shownName_, QStringLiteral("chybí v ní údaj „%1“ (%2)").arg(name(key), what));
        if (value.type() != type)
            refuse(shownName_, QStringLiteral("údaj „%1“ má být %2").arg(name(key), what));
        return value;
    }

    bool boolean(const char* key) const
    {
        return require(key, QJsonValue::Bool, QStringLiteral("true nebo false")).toBool();
    }

    QString string(const char* key, const QString& what) const
    {
        return require(key, QJsonValue::String, what).toString();
    }

    int integer(const char* key, int minimum, int maximum) const
    {
        const SignField range{key, nullptr, FieldKind::Integer, minimum, maximum};
        return static_cast<int>(value(range, key).number);
    }

    Color color(const char* key) const
    {
        const SignField colour{key, nullptr, FieldKind::Colour};
        return Color{static_cast<std::uint32_t>(value(colour, key).number)};
    }

    // A field of the table, by its name within this object: missing, of another type or out of
    // its range, it is refused by its name.
    FieldValue value(const SignField& field, const char* key) const
    {
        const QString what = fieldValueDescription(field);
        const QJsonValue json = object_.value(QLatin1String(key));
        if (json.isUndefined())
            refuse(shownName_, QStringLiteral("chybí v ní údaj „%1“ (%2)").arg(name(key), what));
        if (const std::optional<FieldValue> v = fieldValueOfJson(field, json))
            return *v;
        if (field.kind == FieldKind::Integer && json.isDouble())
            refuse(shownName_, QStringLiteral("údaj „%1“ má být %2, ne %3").arg(name(key), what).arg(json.toDouble()));
        if (field.kind == FieldKind::Text && json.isString())
            refuse(shownName_, QStringLiteral("text je delší než %1 znaků").arg(czechNumber(kMaxSignTextLength)));
        refuse(shownName_, QStringLiteral("údaj „%1“ má být %2").arg(name(key), what));
    }

    QJsonObject object(const char* key) const
    {
        return require(key, QJsonValue::Object, QStringLiteral("skupina údajů {…}")).toObject();
    }

    bool has(const char* key) const { return object_.contains(QLatin1String(key)); }
    bool isNull(const char* key) const { return object_.value(QLatin1String(key)).isNull(); }
    QString name(const char* key) const { return prefix_ + QLatin1String(key); }

private:
    QJsonObject object_;
    QString shownName_;
    QString prefix_;
};

// What `read` returns, or, when it cannot read the file, a SignFileError that names the file as
// `kind` and says why.
template <typename Read>
auto withFileErrors(const QString& shownName, const QString& kind, long long limit, Read&& read)
{
    try {
        return read();
    } catch (const RegularFileError& e) {
        switch (e.kind()) {
        case RegularFileError::NotRegular:
            throw SignFileError(QStringLiteral("%1 „%2“ nelze otevřít: není to obyčejný soubor, ale složka, roura "
                                               "nebo zařízení.")
                                    .arg(kind, shownName));
        case RegularFileError::TooLarge:
            throw SignFileError(QStringLiteral("%1 „%2“ je příliš velký (%3 bajtů); načíst lze nejvýše %4 bajtů.")
                                    .arg(kind, shownName, czechNumber(e.bytes()), czechNumber(limit)));
        case RegularFileError::CannotRead:
            throw SignFileError(QStringLiteral("%1 „%2“ nelze přečíst: %3.").arg(kind, shownName, e.reason()));
        case RegularFileError::CannotOpen:
            break;
        }
        throw SignFileError(QStringLiteral("%1 „%2“ nelze otevřít: %3.").arg(kind, shownName, e.reason()));
    }
}

// The whole of a regular file, at most `limit` bytes, or a SignFileError that names it as `kind`.
QByteArray readBoundedFile(const QString& path, long long limit, const QString& shownName, const QString& kind)
{
    return withFileErrors(shownName, kind, limit, [&] { return readRegularFile(path, limit); });
}

// A sign file's bytes as they are read, less the content of its pictures' data ("picture": {"data":
// "…"} at the top level and in each item of "morePictures"), which is left an empty string: the rest is kept for the
// parser, at most `limit` bytes of it. Strings, escapes and nesting are followed as JSON has them, so nothing else is
// taken for the picture's data; a file that is no JSON comes out as it went in, for the parser to refuse.
class WithoutPictureData {
public:
    explicit WithoutPictureData(long long limit) : limit_(limit) {}

    // Takes the next piece; false when what is kept would pass the limit.
    bool take(const char* bytes, qsizetype size)
    {
        const char* const end = bytes + size;
        for (const char* p = bytes; p < end; ++p) {
            if (skipping_) {
                p = skipData(p, end);
                if (p == end)
                    break;
            }
            if (!keep(*p))
                return false;
        }
        return true;
    }

    const QByteArray& kept() const { return kept_; }

private:
    // Within the data's content: up to its closing quote, which is returned (end if not in this
    // piece). Base64 has no quote or backslash, so the search is for a quote, and only a run of
    // backslashes right before it can make it part of the content.
    const char* skipData(const char* p, const char* end)
    {
        while (p < end) {
            const auto* quote = static_cast<const char*>(std::memchr(p, '"', static_cast<size_t>(end - p)));
            const char* upTo = quote ? quote : end;
            // The backslashes right before `upTo`, counting on from the last piece's if all are.
            long long run = 0;
            const char* q = upTo;
            while (q > p && q[-1] == '\\') {
                --q;
                ++run;
            }
            if (q == p)
                run += backslashes_;
            backslashes_ = run;
            if (!quote)
                return end;
            if (run % 2 == 0) {
                skipping_ = false;
                backslashes_ = 0;
                return quote;
            }
            backslashes_ = 0;
            p = quote + 1;
        }
        return end;
    }

    bool keep(char c)
    {
        if (kept_.size() >= limit_)
            return false;
        kept_.append(c);
        if (inString_) {
            if (escaped_) {
                escaped_ = false;
                plainKey_ = false;
            } else if (c == '\\') {
                escaped_ = true;
                plainKey_ = false;
            } else if (c == '"') {
                inString_ = false;
            } else if (lastString_.size() < 16) {
                lastString_.append(c);
            } else {
                plainKey_ = false;
            }
            return true;
        }
        switch (c) {
        case '"':
            if (afterColon_ && pictureDepth_ != 0 && depth_ == pictureDepth_ && key_ == "data") {
                skipping_ = true;
                backslashes_ = 0;
            } else {
                inString_ = true;
                lastString_.clear();
                plainKey_ = true;
            }
            afterColon_ = false;
            break;
        case ':':
            key_ = plainKey_ ? lastString_ : QByteArray();
            afterColon_ = true;
            break;
        case '{':
            // The first picture at the top, the others in the items of "morePictures".
            if (afterColon_ && pictureDepth_ == 0 && (depth_ == 1 || depth_ == 3) && key_ == "picture")
                pictureDepth_ = depth_ + 1;
            ++depth_;
            afterColon_ = false;
            break;
        case '[':
            ++depth_;
            afterColon_ = false;
            break;
        case '}':
        case ']':
            if (depth_ == pictureDepth_)
                pictureDepth_ = 0;
            --depth_;
            afterColon_ = false;
            break;
        case ' ':
        case '\t':
        case '\n':
        case '\r':
            break;
        default:
            afterColon_ = false;
            break;
        }
        return true;
    }

    long long limit_;
    QByteArray kept_;
    int depth_ = 0;
    int pictureDepth_ = 0; // the depth inside the picture's object, 0 outside it
    bool inString_ = false;
    bool escaped_ = false;
    QByteArray lastString_; // the last string's first characters, for the keys wanted
    bool plainKey_ = false; // it had no escape and was short: a key that can be compared
    QByteArray key_;        // the key whose value comes after the colon
    bool afterColon_ = false;
    bool skipping_ = false;
    long long backslashes_ = 0;
};

// The picture's file and operations as the sign file holds them, in `object`.
void insertPicture(QJsonObject& object, const SignPicture& p)
{
    if (p.path.isEmpty()) {
        object.insert(QStringLiteral("picture"), QJsonValue::Null);
    } else {
        QJsonObject picture;
        picture.insert(QStringLiteral("name"), p.path);
        picture.insert(QStringLiteral("data"), QString::fromLatin1(p.data.toBase64()));
        object.insert(QStringLiteral("picture"), picture);
    }
    QJsonObject operations;
    operations.insert(QStringLiteral("negated"), p.record.negated);
    operations.insert(QStringLiteral("mirroredX"), p.record.mirroredX);
    operations.insert(QStringLiteral("mirroredY"), p.record.mirroredY);
    operations.insert(QStringLiteral("quarterTurns"), p.record.quarterTurns);
    if (p.record.mask.applied) {
        QJsonObject mask;
        mask.insert(QStringLiteral("key"), colourText(p.record.mask.key));
        mask.insert(QStringLiteral("inside"), colourText(p.record.mask.inside));
        mask.insert(QStringLiteral("outside"), colourText(p.record.mask.outside));
        operations.insert(QStringLiteral("mask"), mask);
    } else {
        operations.insert(QStringLiteral("mask"), QJsonValue::Null);
    }
    object.insert(QStringLiteral("pictureOperations"), operations);
}

SignPicture activePictureOf(const SignExportSettings& s)
{
    SignPicture p;
    p.path = s.picturePath;
    p.data = s.pictureData;
    p.record = s.record;
    return p;
}

enum class PictureReading { Decoded, NameOnly };

// The picture's operations and file from `f` (the top of the file, or an item of "morePictures",
// `prefix` naming it in messages) into `p`: its record, path, bytes and the decoded picture.
void readPicture(const Fields& f, const QString& shownName, const QString& prefix, PictureReading reading,
                 SignPicture& p)
{
    const Fields op(f.object("pictureOperations"), shownName, prefix + QStringLiteral("pictureOperations."));
    p.record.negated = op.boolean("negated");
    p.record.mirroredX = op.boolean("mirroredX");
    p.record.mirroredY = op.boolean("mirroredY");
    p.record.quarterTurns = static_cast<unsigned short>(op.integer("quarterTurns", 0, 65535));
    if (!op.has("mask") || !op.isNull("mask")) {
        const Fields mask(op.object("mask"), shownName, prefix + QStringLiteral("pictureOperations.mask."));
        p.record.mask = {true, mask.color("key"), mask.color("inside"), mask.color("outside")};
    }
    if (f.has("picture") && f.isNull("picture"))
        return;
    const QString what = prefix + QStringLiteral("picture.");
    const Fields in(f.object("picture"), shownName, what);
    // Only the name: the picture is in the file, and a path from elsewhere means nothing here.
    const QString name = QFileInfo(in.string("name", QStringLiteral("jméno souboru obrázku"))).fileName();
    if (name.isEmpty() || name.size() > 255)
        refuse(shownName, QStringLiteral("údaj „%1name“ má být jméno souboru obrázku").arg(what));
    if (!isLoadableExtension(FileExtension(name)))
        refuse(shownName,
               QStringLiteral("obrázek „%1“ nemá příponu %2 psanou malými písmeny").arg(name, loadableExtensionList()));
    const QString data = in.string("data", QStringLiteral("obsah obrázku v kódování base64"));
    p.path = name;
    if (reading == PictureReading::NameOnly)
        return;
    if (data.size() > (kMaxPictureFileBytes + 2) / 3 * 4)
        refuse(shownName,
               QStringLiteral("vložený obrázek je větší než %1 bajtů").arg(czechNumber(kMaxPictureFileBytes)));
    const auto decoded = QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        refuse(shownName, QStringLiteral("údaj „%1data“ není platný obsah obrázku v kódování base64").arg(what));
    p.data = decoded.decoded;
    // Decoded once, here: the window, its undo and every output draw from this source.
    p.source = PictureSource::fromBytes(p.data, name);
}

SignDocument parseSignFile(const QByteArray& bytes, const QString& shownName, PictureReading picture);

} // namespace

QByteArray signFileBytes(const SignDocument& sign)
{
    // The pictures in their order, whichever the window acts on.
    const SignDocument document = withFirstPictureActive(sign);
    const SignExportSettings& s = document.settings;
    QJsonObject root;
    root.insert(QStringLiteral("type"), QStringLiteral("tabelka"));
    root.insert(QStringLiteral("version"), kSignFileVersion);
    QJsonObject groups;
    for (const SignField& field : signFields()) {
        const QJsonValue value = fieldJson(field, field.get(document));
        if (field.group().isEmpty()) {
            root.insert(field.name(), value);
        } else {
            QJsonObject group = groups.value(field.group()).toObject();
            group.insert(field.name(), value);
            groups.insert(field.group(), group);
        }
    }
    for (auto g = groups.begin(); g != groups.end(); ++g)
        root.insert(g.key(), g.value());

    insertPicture(root, activePictureOf(s));
    if (!s.otherPictures.empty()) {
        // The pictures after the first, each as the first is written at the top: an older program
        // ignores them and opens the sign with its first picture.
        QJsonArray more;
        for (const SignPicture& other : s.otherPictures) {
            QJsonObject item;
            item.insert(QStringLiteral("pictureSize"), other.sizePercent);
            item.insert(QStringLiteral("transparentColor"), colourText(other.transparentColor));
            item.insert(QStringLiteral("blankPictureKeyed"), other.blankKeyed);
            insertPicture(item, other);
            more.append(item);
        }
        root.insert(QStringLiteral("morePictures"), more);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

SignDocument parseSignFile(const QByteArray& bytes, const QString& shownName)
{
    return parseSignFile(bytes, shownName, PictureReading::Decoded);
}

namespace {

SignDocument parseSignFile(const QByteArray& bytes, const QString& shownName, PictureReading picture)
{
    if (bytes.size() > kMaxSignFileBytes)
        refuse(shownName, QStringLiteral("soubor je příliš velký (%1 bajtů, nejvýše %2)")
                              .arg(czechNumber(bytes.size()), czechNumber(kMaxSignFileBytes)));
    if (!nestingWithin(bytes, kMaxSignFileNesting))
        refuse(shownName, QStringLiteral("údaje jsou vnořeny hlouběji než do %1 úrovní").arg(kMaxSignFileNesting));
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        refuse(shownName,
               QStringLiteral("není to platný soubor tabelky (%1)").arg(czechJsonReason(error.error, error.offset)));
    if (!json.isObject())
        refuse(shownName, QStringLiteral("není to soubor tabelky (chybí skupina údajů {…})"));
    const QJsonObject root = json.object();
    const Fields f(root, shownName);
    if (root.value(QStringLiteral("type")) != QJsonValue(QStringLiteral("tabelka")))
        refuse(shownName, QStringLiteral("není to soubor tabelky (chybí údaj „type“: \"tabelka\")"));
    const QJsonValue version = root.value(QStringLiteral("version"));
    if (!version.isDouble() || version.toDouble() != kSignFileVersion) {
        if (version.isDouble() && version.toDouble() > kSignFileVersion)
            refuse(shownName, QStringLiteral("uložila ji novější verze programu (verze souboru %1, tento program "
                                             "zná verzi %2); otevřete ji novější verzí Tabelek")
                                  .arg(version.toDouble())
                                  .arg(kSignFileVersion));
        refuse(shownName, QStringLiteral("neznámá verze souboru (údaj „version“ má být %1)").arg(kSignFileVersion));
    }

    // A layout a newer program added is not drawn as another: the sign would come out wrong.
    const QJsonValue layout = root.value(QStringLiteral("layout"));
    if (layout.isString() && !signLayoutNames().contains(layout.toString()))
        refuse(shownName, QStringLiteral("má rozvržení „%1“, které tento program neumí nakreslit; otevřete ji "
                                         "novější verzí Tabelek")
                              .arg(layout.toString().left(40)));

    SignDocument d;
    SignExportSettings& s = d.settings;
    for (const SignField& field : signFields()) {
        const QString groupName = field.group();
        const QByteArray group = groupName.toLatin1();
        const QByteArray name = field.name().toLatin1();
        const Fields in =
            groupName.isEmpty() ? f : Fields(f.object(group.constData()), shownName, groupName + QLatin1Char('.'));
        if (field.optionalInFile && !in.has(name.constData()))
            continue;
        field.set(d, in.value(field, name.constData()));
    }
    // The page is a pair: given, it is given whole.
    const Fields ex(f.object("export"), shownName, QStringLiteral("export."));
    if (ex.has("widthMm") != ex.has("heightMm"))
        ex.value(
            *signFieldOfKey(ex.has("widthMm") ? QStringLiteral("export.heightMm") : QStringLiteral("export.widthMm")),
            ex.has("widthMm") ? "heightMm" : "widthMm");

    SignPicture first;
    readPicture(f, shownName, QString(), picture, first);
    s.picturePath = first.path;
    s.pictureData = first.data;
    s.record = first.record;
    d.pictureSource = first.source;

    if (f.has("morePictures")) {
        const QJsonArray more =
            f.require("morePictures", QJsonValue::Array, QStringLiteral("seznam obrázků […]")).toArray();
        if (more.size() > kMaxSignPictures - 1)
            refuse(shownName,
                   QStringLiteral("má víc obrázků, než kolik jich tabelka unese (nejvýše %1)").arg(kMaxSignPictures));
        for (qsizetype i = 0; i < more.size(); ++i) {
            const QString prefix = QStringLiteral("morePictures[%1].").arg(i);
            if (!more[i].isObject())
                refuse(shownName, QStringLiteral("údaj „%1“ má být skupina údajů {…}").arg(prefix.chopped(1)));
            const Fields item(more[i].toObject(), shownName, prefix);
            SignPicture p;
            p.sizePercent = item.integer("pictureSize", kPictureSizeMin, kPictureSizeMax);
            p.transparentColor = item.color("transparentColor");
            p.blankKeyed = item.boolean("blankPictureKeyed");
            readPicture(item, shownName, prefix, picture, p);
            s.otherPictures.push_back(std::move(p));
        }
    }
    return d;
}

} // namespace

QByteArray readSignFileBytes(const QString& path)
{
    return readBoundedFile(path, kMaxSignFileBytes, QFileInfo(path).fileName(), QStringLiteral("Soubor tabelky"));
}

SignDocument readSignFile(const QString& path)
{
    return parseSignFile(readSignFileBytes(path), QFileInfo(path).fileName());
}

SignDocument readSignFileFields(const QString& path)
{
    const QString shownName = QFileInfo(path).fileName();
    WithoutPictureData fields(kMaxSignFileFieldsBytes);
    withFileErrors(shownName, QStringLiteral("Soubor tabelky"), kMaxSignFileBytes, [&] {
        readRegularFileInPieces(path, kMaxSignFileBytes, [&](const char* bytes, qsizetype size) {
            if (!fields.take(bytes, size))
                refuse(shownName, QStringLiteral("jeho údaje kromě obrázku jsou delší než %1 bajtů")
                                      .arg(czechNumber(kMaxSignFileFieldsBytes)));
        });
    });
    return parseSignFile(fields.kept(), shownName, PictureReading::NameOnly);
}

void writeSignFile(const SignDocument& document, const QString& path)
{
    writeSignFileBytes(signFileBytes(document), path);
}

void writeSignFileBytes(const QByteArray& bytes, const QString& path)
{
    try {
        writeFileSafely(path, [&](QIODevice& device) {
            if (!writeFully(device, bytes.constData(), bytes.size()))
                throw ImageWriteError(device.errorString());
        });
    } catch (const ImageWriteError& e) {
        throw SignFileError(QString::fromUtf8(e.what()));
    }
}

QByteArray readPictureFileBytes(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    try {
        return readBoundedFile(path, kMaxPictureFileBytes, name, QStringLiteral("Obrázek"));
    } catch (const SignFileError&) {
        // A picture that is not there is said in the words every other reading of it uses.
        if (!QFileInfo::exists(path))
            throw SignFileError(missingPictureMessage(name));
        throw;
    }
}

bool isSignFileName(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".tabelka"), Qt::CaseInsensitive);
}
