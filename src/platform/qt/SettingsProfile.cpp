/*
 * Stores profile values in an INI file under "group/name" keys. The typed getters go through Read
 * and the typed writers through Write; both take mutex_ and look the key up by comparing escaped
 * names with the stored spellings. Strings and integers are kept as text and binary values as
 * QByteArray, and the getters for strings and binary data accept either form. QSettings holds
 * changes in memory until it syncs, which Flush forces.
 */
#include "platform/qt/SettingsProfile.h"

#include <QByteArray>
#include <QStandardPaths>

#include "platform/qt/AnsiText.h"

namespace platform::qt {

namespace {

// A section or value name as QSettings may store it: "%", "/" and "\" become "%25", "%2F" and
// "%5C" (QSettings would take the slashes as group separators), and the empty name, which
// QSettings cannot hold, becomes "%".
QString Escape(std::string_view name) {
    // A lone "%" can't clash with a real name, because a name that is "%" is stored as "%25". For
    // example, "a/b%" becomes "a%2Fb%25".
    if (name.empty()) {
        return QStringLiteral("%");
    }
    QString escaped;
    for (const QChar c : FromAnsi(name)) {
        if (c == u'%') {
            escaped += u"%25";
        } else if (c == u'/') {
            escaped += u"%2F";
        } else if (c == u'\\') {
            escaped += u"%5C";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// The stored spelling among `stored` that equals `wanted` without regard to case, or an empty
// string.
QString Match(const QStringList& stored, const QString& wanted) {
    // The first match wins when stored names differ only in case. An empty result can stand for
    // "none" because Escape yields at least one character.
    for (const QString& candidate : stored) {
        if (candidate.compare(wanted, Qt::CaseInsensitive) == 0) {
            return candidate;
        }
    }
    return {};
}

}  // namespace

SettingsProfile::SettingsProfile(const QString& path)
    : settings_(std::make_unique<QSettings>(path, QSettings::IniFormat)) {}

// Destroying the QSettings object writes changes that are still pending.
SettingsProfile::~SettingsProfile() = default;

QString SettingsProfile::UserFile(const QString& name) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Orrinvale/") + name + QStringLiteral(".conf");
}

// The caller must hold mutex_: beginGroup changes the state of the shared QSettings object for a
// moment, even though this method is const. Both lookups compare escaped names, since that is how
// they are stored.
QString SettingsProfile::FindKey(std::string_view section, std::string_view name) const {
    const QString group = Match(settings_->childGroups(), Escape(section));
    if (group.isEmpty()) {
        return {};
    }
    // While the group is open, childKeys lists its keys without the group prefix; the prefix is
    // put back in the returned key.
    settings_->beginGroup(group);
    const QString key = Match(settings_->childKeys(), Escape(name));
    settings_->endGroup();
    return key.isEmpty() ? QString() : group + u'/' + key;
}

// Expects mutex_ to be held, like FindKey. A new name in an existing section takes over that
// section's stored spelling: with "View" stored, writing "VIEW" and "Zoom" gives "View/Zoom"
// rather than a second group.
QString SettingsProfile::KeyForWrite(std::string_view section, std::string_view name) const {
    if (QString key = FindKey(section, name); !key.isEmpty()) {
        return key;
    }
    QString group = Match(settings_->childGroups(), Escape(section));
    if (group.isEmpty()) {
        group = Escape(section);
    }
    return group + u'/' + Escape(name);
}

std::optional<QVariant> SettingsProfile::Read(std::string_view section,
                                              std::string_view name) const {
    // The lock covers lookup and read together, so a write from another thread can't come between
    // them. std::mutex is not recursive, so FindKey must not lock it again.
    const std::lock_guard lock(mutex_);
    const QString key = FindKey(section, name);
    if (key.isEmpty()) {
        return std::nullopt;
    }
    return settings_->value(key);
}

void SettingsProfile::Write(std::string_view section, std::string_view name,
                            const QVariant& value) {
    const std::lock_guard lock(mutex_);
    const QString key = KeyForWrite(section, name);
    // A value written as it stands changes nothing: the file is not written again for it.
    if (settings_->contains(key) && settings_->value(key) == value) {
        return;
    }
    settings_->setValue(key, value);
}

std::optional<std::string> SettingsProfile::GetString(std::string_view section,
                                                      std::string_view name) const {
    const auto value = Read(section, name);
    if (!value) {
        return std::nullopt;
    }
    // A value written by WriteBinary comes back as its raw bytes, without a text conversion.
    if (value->typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value->toByteArray();
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    return ToAnsi(value->toString());
}

void SettingsProfile::WriteString(std::string_view section, std::string_view name,
                                  std::string_view value) {
    Write(section, name, FromAnsi(value));
}

std::optional<std::int32_t> SettingsProfile::GetInt(std::string_view section,
                                                    std::string_view name) const {
    const auto text = GetString(section, name);
    // An absent value and the parser's own empty result both reach the caller as nullopt.
    return text ? ParseProfileInt(*text) : std::nullopt;
}

void SettingsProfile::WriteInt(std::string_view section, std::string_view name,
                               std::int32_t value) {
    // Stored as decimal text, the form GetInt parses.
    Write(section, name, QString::number(value));
}

std::optional<ByteArray> SettingsProfile::GetBinary(std::string_view section,
                                                    std::string_view name) const {
    const auto value = Read(section, name);
    if (!value) {
        return std::nullopt;
    }
    QByteArray bytes;
    if (value->typeId() == QMetaType::QByteArray) {
        bytes = value->toByteArray();
    } else {
        // A value stored as text is handed back as the bytes of its ANSI form.
        const std::string text = ToAnsi(value->toString());
        return ByteArray(text.begin(), text.end());
    }
    return ByteArray(bytes.begin(), bytes.end());
}

void SettingsProfile::WriteBinary(std::string_view section, std::string_view name,
                                  const ByteArray& value) {
    Write(section, name,
          QByteArray(reinterpret_cast<const char*>(value.data()),
                     static_cast<qsizetype>(value.size())));
}

bool SettingsProfile::Flush() {
    const std::lock_guard lock(mutex_);
    // sync also takes in changes that other programs made to the file.
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

}  // namespace platform::qt
