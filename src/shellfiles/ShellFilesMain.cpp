// Writes the program's desktop files below a folder, as a package installs them below its data
// folder: the desktop entry that starts the program at its installed path, the shared-mime-info
// package of its file types, and each icon as a scalable SVG and a PNG at each fixed size. Only
// files whose content changed are written.
//
//   quorvane-shell-files <folder> <installed program path>

#include <QBuffer>
#include <QImage>
#include <iostream>
#include <string>
#include <vector>

#include "app/model/ShellRegistration.h"
#include "resources/ProgramImages.h"

using app::FixedIconSizes;
using app::IconFilePath;
using app::MakeRegistrationFiles;
using app::RegistrationFile;
using app::ShellIcon;
using app::ShellIcons;
using app::UpdateShellRegistration;

namespace {

constexpr int kArgumentCount = 3;

std::string PngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// The PNG pictures of every icon at every fixed size; the reason when one cannot be drawn.
platform::Result<std::vector<RegistrationFile>> FixedSizePictures() {
    std::vector<RegistrationFile> files;
    for (const ShellIcon& icon : ShellIcons()) {
        for (const int size : FixedIconSizes()) {
            const QImage image = resources::RenderImage(icon.picture, QSize(size, size));
            if (image.isNull()) {
                return platform::Failure{"the program has no picture \"" + icon.picture + "\""};
            }
            files.push_back({IconFilePath(icon, size), PngOf(image)});
        }
    }
    return files;
}

// Every file of the installed registration.
platform::Result<std::vector<RegistrationFile>> InstalledFiles(const std::string& program) {
    platform::Result<std::vector<RegistrationFile>> files = MakeRegistrationFiles(
        program,
        [](const std::string& picture) { return resources::ImageSource(picture).toStdString(); });
    if (!files) {
        return files;
    }
    const platform::Result<std::vector<RegistrationFile>> pictures = FixedSizePictures();
    if (!pictures) {
        return platform::Failure{pictures.reason()};
    }
    files.value().insert(files.value().end(), pictures.value().begin(), pictures.value().end());
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != kArgumentCount) {
        std::cerr << "usage: quorvane-shell-files <folder> <installed program path>\n";
        return 2;
    }
    const platform::Result<std::vector<RegistrationFile>> files = InstalledFiles(argv[2]);
    if (!files) {
        std::cerr << "quorvane-shell-files: " << files.reason() << "\n";
        return 1;
    }
    const platform::Result<std::vector<std::string>> written =
        UpdateShellRegistration(argv[1], files.value());
    if (!written) {
        std::cerr << "quorvane-shell-files: " << written.reason() << "\n";
        return 1;
    }
    return 0;
}
