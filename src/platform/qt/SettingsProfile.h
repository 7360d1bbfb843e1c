#pragma once

// The profile (platform/Profile.h) kept in an INI file through QSettings: the program's settings
// in the user's configuration folder, "Orrinvale/Quorvane.conf", and the suite's values beside
// it in "Orrinvale/Orrinvale.conf". Names are matched without regard to case and keep the
// spelling they were first written with; section and value names holding "/" or "\" are stored
// escaped, so they come back unchanged and never open a group of their own.

#include <QSettings>
#include <QString>
#include <memory>
#include <mutex>

#include "platform/Profile.h"

namespace platform::qt {

class SettingsProfile final : public Profile {
public:
    // A profile over the INI file at `path` (created on the first write).
    explicit SettingsProfile(const QString& path);
    ~SettingsProfile() override;

    // The file of `name` ("Quorvane", "Orrinvale") in the suite's folder of the user's
    // configuration folder.
    static QString UserFile(const QString& name);

    std::optional<std::string> GetString(std::string_view section,
                                         std::string_view name) const override;
    void WriteString(std::string_view section, std::string_view name,
                     std::string_view value) override;
    std::optional<std::int32_t> GetInt(std::string_view section,
                                       std::string_view name) const override;
    void WriteInt(std::string_view section, std::string_view name, std::int32_t value) override;
    std::optional<ByteArray> GetBinary(std::string_view section,
                                       std::string_view name) const override;
    void WriteBinary(std::string_view section, std::string_view name,
                     const ByteArray& value) override;

    // Writes what is pending to the file; false when the file could not be written.
    bool Flush();

    using Profile::GetInt;
    using Profile::GetString;

private:
    // The stored key of the value ("group/name" with the stored spellings), or an empty string
    // when no such value exists.
    QString FindKey(std::string_view section, std::string_view name) const;
    // The key to write the value under: the stored spelling when one exists, else a new one.
    QString KeyForWrite(std::string_view section, std::string_view name) const;
    std::optional<QVariant> Read(std::string_view section, std::string_view name) const;
    void Write(std::string_view section, std::string_view name, const QVariant& value);

    mutable std::mutex mutex_;
    std::unique_ptr<QSettings> settings_;
};

}  // namespace platform::qt
