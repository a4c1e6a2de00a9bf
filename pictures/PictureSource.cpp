#include "pictures/PictureSource.h"

#include "pictures/PictureLoader.h"
#include "pictures/PictureReaders.h"
#include "pictures/SvgDrawing.h"
#include "pixels/Errors.h"

#include <QFileInfo>
#include <QPainter>
#include <atomic>

namespace {

std::atomic<long long> decodes{0};

QString shownOr(const QString& shownName, const QString& name)
{
    return shownName.isEmpty() ? QFileInfo(name).fileName() : shownName;
}

} // namespace

PictureSource::~PictureSource() = default;

std::shared_ptr<const PictureSource> PictureSource::blank()
{
    static const std::shared_ptr<const PictureSource> square = [] {
        std::shared_ptr<PictureSource> s(new PictureSource);
        s->blank_ = true;
        return std::shared_ptr<const PictureSource>(std::move(s));
    }();
    return square;
}

std::shared_ptr<const PictureSource> PictureSource::decoded(const QByteArray& bytes, const QString& name,
                                                            const QString& shownName)
{
    const PictureReader* reader = pictureReaderOf(FileExtension(name));
    if (!reader)
        throw PictureReadError(QStringLiteral("Obrázek „%1“ nelze načíst: program čte jen soubory s příponou %2 psanou "
                                              "malými písmeny.")
                                   .arg(shownName, loadableExtensionList())
                                   .toStdString());
    std::shared_ptr<PictureSource> s(new PictureSource);
    s->name_ = name;
    s->bytes_ = bytes;
    ++decodes;
    if (isVectorPicture(name))
        s->drawing_ = std::make_unique<SvgDrawing>(bytes, shownName);
    else
        s->pixels_ = reader->decode(bytes, shownName, 0);
    return s;
}

std::shared_ptr<const PictureSource> PictureSource::fromFile(const QString& path, const QString& shownName)
{
    const QString shown = shownOr(shownName, path);
    requirePictureFile(path, shown);
    return decoded(readPictureBytes(path), path, shown);
}

std::shared_ptr<const PictureSource> PictureSource::fromBytes(const QByteArray& bytes, const QString& name,
                                                              const QString& shownName)
{
    return decoded(bytes, name, shownOr(shownName, name));
}

std::shared_ptr<const PictureSource> PictureSource::reread(const std::shared_ptr<const PictureSource>& source,
                                                           const QString& path, const QString& shownName)
{
    const QString shown = shownOr(shownName, path);
    requirePictureFile(path, shown);
    const QByteArray bytes = readPictureBytes(path);
    if (source && !source->isBlank() && source->name_ == path && source->bytes_ == bytes)
        return source;
    return decoded(bytes, path, shown);
}

QSize PictureSource::loadedSize(int vectorLongerSide) const
{
    if (drawing_)
        return drawing_->drawnSize(vectorLongerSide);
    return pixels_.size();
}

QImage PictureSource::loaded(int vectorLongerSide) const
{
    if (!drawing_)
        return pixels_;
    const QSize size = drawing_->drawnSize(vectorLongerSide);
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        throwUnreadable(QFileInfo(name_).fileName(), QStringLiteral("nedostatek paměti"));
    image.fill(Qt::white);
    QPainter painter(&image);
    drawing_->draw(painter, QSizeF(size));
    return image;
}

long long PictureSource::decodeCount() { return decodes.load(); }
