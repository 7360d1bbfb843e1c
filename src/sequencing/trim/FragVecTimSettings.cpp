#include "sequencing/trim/FragVecTimSettings.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <locale>
#include <sstream>

#include "moldata/archive/RhArchive.h"
#include "moldata/archive/RhArchiveException.h"
#include "moldata/stream/KyStream.h"
#include "platform/DiskFile.h"
#include "platform/Exception.h"
#include "platform/IniFile.h"
#include "platform/Profile.h"
#include "platform/Windows1252.h"
#include "sequencing/host/SequencingHost.h"

namespace {

struct Value {
    const char* key;
    std::int32_t CFragVecTimSettings::*member;
    std::int32_t fallback;
};

constexpr Value kValues[] = {
    {"m_nMinOverlap", &CFragVecTimSettings::m_nMinOverlap, 5},
    {"m_nPercentToContaminate", &CFragVecTimSettings::m_nPercentToContaminate, 80},
    {"m_nMinOverlapNoExactMatches", &CFragVecTimSettings::m_nMinOverlapNoExactMatches, 10},
    {"m_n5AddtlTrim", &CFragVecTimSettings::m_n5AddtlTrim, 0},
    {"m_n3AddtlTrim", &CFragVecTimSettings::m_n3AddtlTrim, 0},
};

// Bases a line of a vector file written back.
constexpr std::size_t kSequenceLineLength = 60;

// A vector's name as the file name it is kept under: one plain name, never a path.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

// What joins a vector's name to its file's name in a section of its own: no file's name holds it.
constexpr char kOwnSectionMark = '/';

// The section of VecContData.ini that holds the vector's use and marks (the header says which).
std::string MarksSection(const CContaminationDesc& vector) {
    if (vector.GetFile().empty())
        return vector.m_name;
    const std::string fileName = std::filesystem::path(vector.GetFile()).stem().string();
    const std::string name = platform::TextOfFileName(fileName);
    if (platform::FileNameOfText(name) == fileName)
        return name;
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string section = name + kOwnSectionMark;
    for (const char c : fileName) {
        const auto byte = static_cast<unsigned char>(c);
        section += kHexDigits[byte >> 4];
        section += kHexDigits[byte & 0x0F];
    }
    return section;
}

// The positions of a mark list text: decimal numbers separated by blanks.
std::vector<std::int32_t> Positions(const std::string& text) {
    std::vector<std::int32_t> positions;
    std::istringstream in(text);
    in.imbue(std::locale::classic());  // no grouping of digits, whatever the global locale
    long long value = 0;
    while (in >> value) {
        if (value >= 0 && value <= INT32_MAX)
            positions.push_back(static_cast<std::int32_t>(value));
    }
    return positions;
}

std::string PositionsText(const SequenceViewer::CSignalList& marks, bool checked) {
    std::string text;
    for (const auto& mark : marks) {
        if ((mark->m_user_value != 0) == checked) {
            text += ' ';
            text += std::to_string(mark->m_mark_position);
        }
    }
    return text;
}

}  // namespace

void CFragVecTimSettings::SetMainFolder(const std::string& mainFolder) {
    m_folder = mainFolder;
    if (!m_folder.empty() && m_folder.back() != '/')
        m_folder += '/';
    m_folder += folderName;
    m_folder += '/';
}

std::string CFragVecTimSettings::VectorFile(const CContaminationDesc& vector) const {
    if (!vector.GetFile().empty())
        return vector.GetFile();
    if (m_folder.empty() || !IsPlainFileName(vector.m_name))
        return {};
    return m_folder + platform::FileNameOfText(vector.m_name) + ".seq";
}

void CFragVecTimSettings::ReadValues(const platform::Profile& profile) {
    for (const Value& v : kValues)
        this->*v.member = profile.GetInt(profileSection, v.key, v.fallback);
}

std::size_t CFragVecTimSettings::ReadFolder(bool onlyNew) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(m_folder, error), end; !error && it != end;
         it.increment(error)) {
        const fs::directory_entry& entry = *it;
        std::error_code sizeError;
        if (!entry.is_regular_file(sizeError) || entry.path().extension() != ".seq" ||
            entry.path().filename().string().front() == '.' || entry.file_size(sizeError) == 0)
            continue;
        files.push_back(entry.path());
    }
    // The order of the listing is the file system's; a sorted one is stable.
    std::sort(files.begin(), files.end());
    const platform::IniFile marks = platform::IniFile::Load(m_folder + profileFileName);
    std::size_t added = 0;
    for (const fs::path& file : files) {
        // The vector's name is the program's text; the entry keeps the file's path, which alone
        // finds the file again and, with the name, the section of its marks.
        const std::string name = platform::TextOfFileName(file.stem().string());
        const auto hasFile = [&](const auto& v) {
            return v->GetFile().empty() ? v->m_name == name : v->GetFile() == file.string();
        };
        if (onlyNew && std::any_of(m_vectors.begin(), m_vectors.end(), hasFile))
            continue;
        auto entry = std::make_unique<CContaminationDesc>();
        CKyStream stream;
        if (!stream.Open(file.string(), CKyFile::modeRead))
            continue;
        std::int32_t lines = 0;
        if (entry->ReadPlainSequence(stream, lines) != seqReadMolecule)
            continue;
        for (char& c : entry->m_sequence)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        entry->m_name = name;
        entry->SetFile(file.string());
        // A section of its own not written yet: the name's, as earlier versions wrote it.
        const std::string own = MarksSection(*entry);
        const std::string& section = marks.HasSection(own) ? own : name;
        entry->SetUsed(marks.GetInt(section, "isUsed", 0) != 0);
        for (const bool checked : {true, false}) {
            const std::string text =
                marks.GetString(section, checked ? "sCheckedPoss" : "sUnCheckedPoss").value_or("");
            for (const std::int32_t p : Positions(text)) {
                std::string label = "S";
                label += std::to_string(p);
                entry->AddMark(p, 1, p, label, checked);
            }
        }
        entry->RebuildPositions();
        m_vectors.push_back(std::move(entry));
        ++added;
    }
    return added;
}

void CFragVecTimSettings::Load(const std::string&, platform::Profile& profile) {
    ReadFolder(false);
    ReadValues(profile);
    Save(profile);
}

void CFragVecTimSettings::Load(SequencingHost& host) {
    SetMainFolder(host.GetMainDataFolder());
    Load({}, host.GetProfile());
}

void CFragVecTimSettings::Save(platform::Profile& profile) const {
    for (const Value& v : kValues)
        profile.WriteInt(profileSection, v.key, this->*v.member);
    if (m_folder.empty() || m_vectors.empty())
        return;
    platform::IniFile marks = platform::IniFile::Load(m_folder + profileFileName);
    for (const auto& v : m_vectors) {
        const std::string section = MarksSection(*v);
        marks.WriteString(section, "isUsed", v->IsUsed() ? "1" : "0");
        marks.WriteString(section, "sCheckedPoss", PositionsText(v->GetMarks(), true));
        marks.WriteString(section, "sUnCheckedPoss", PositionsText(v->GetMarks(), false));
    }
    // A folder that cannot be written keeps its old marks; the values are in the profile.
    platform::IgnoreFailure(marks.Save(m_folder + profileFileName));
    WriteEditedSequences();
}

void CFragVecTimSettings::WriteEditedSequences() const {
    for (const auto& v : m_vectors) {
        const std::string file = VectorFile(*v);
        if (!v->IsSequenceEdited() || v->m_sequence.empty() || file.empty())
            continue;
        std::string text;
        for (std::size_t at = 0; at < v->m_sequence.size(); at += kSequenceLineLength) {
            text += v->m_sequence.substr(at, kSequenceLineLength);
            text += '\n';
        }
        try {
            platform::SafeFileWriter writer(file);
            writer.Write(text.data(), text.size());
            writer.Commit();
        } catch (const CException&) {
            // The old file stays, as the marks of a folder that cannot be written do.
        }
    }
}

bool CFragVecTimSettings::RescanContaminationFiles(platform::Profile& profile) {
    if (ReadFolder(true) == 0)
        return false;
    Save(profile);
    return true;
}

void CFragVecTimSettings::AddContamination(std::unique_ptr<CContaminationDesc> entry) {
    if (entry != nullptr)
        m_vectors.push_back(std::move(entry));
}

void CFragVecTimSettings::DeleteContaminationFile(std::size_t index) {
    if (index >= m_vectors.size())
        return;
    if (const std::string file = VectorFile(*m_vectors[index]); !file.empty()) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
    m_vectors.erase(m_vectors.begin() + static_cast<std::ptrdiff_t>(index));
}

void CFragVecTimSettings::CopyFrom(const CFragVecTimSettings& other) {
    if (this == &other)
        return;
    for (const Value& v : kValues)
        this->*v.member = other.*v.member;
    m_folder = other.m_folder;
    m_vectors.clear();
    for (const auto& v : other.m_vectors)
        m_vectors.push_back(std::make_unique<CContaminationDesc>(*v));
}

void CFragVecTimSettings::Exchange(CRhArchive& ar) {
    for (const Value& v : kValues)
        ar.XMember(this->*v.member);
    // The vectors as an object array, as setup files hold them.
    CRhArchive::ObjectList array;
    if (ar.IsStoring()) {
        for (const auto& v : m_vectors)
            array.push_back(std::make_unique<CContaminationDesc>(*v));
    }
    ar.XObArray(array);
    if (ar.IsStoring())
        return;
    m_vectors.clear();
    for (auto& object : array) {
        if (object == nullptr || !object->IsKindOf(&CContaminationDesc::Runtime()))
            throw CRhArchiveException(CRhArchiveException::badClass, "FragVecTimSettings",
                                      "a vector of the setup file is no ContaminationDesc");
        m_vectors.emplace_back(static_cast<CContaminationDesc*>(object.release()));
    }
}

bool CFragVecTimSettings::Edit(CFragTrimSettingsEditor& editor, platform::Profile& profile) {
    // The files of the vectors as the edit begins: a removal in the dialog deletes its vector's
    // file at once, which its Cancel does not bring back.
    const auto present = [this](const CContaminationDesc& vector) {
        const std::string file = VectorFile(vector);
        std::error_code ignored;
        return !file.empty() && std::filesystem::exists(file, ignored);
    };
    std::vector<bool> hadFile;
    for (const auto& v : m_vectors) {
        hadFile.push_back(present(*v));
    }
    CFragVecTimSettings copy(*this);
    if (!editor.EditVectorSettings(copy)) {
        // Cancelled: everything stays as it was but the vectors whose files the dialog removed.
        for (std::size_t index = m_vectors.size(); index-- > 0;) {
            if (hadFile[index] && !present(*m_vectors[index])) {
                m_vectors.erase(m_vectors.begin() + static_cast<std::ptrdiff_t>(index));
            }
        }
        return false;
    }
    CopyFrom(copy);
    Save(profile);
    return true;
}

void CFragVecTimSettings::ReadFile(const std::string& path) {
    platform::FileReader file(path);
    CRhArchive ar(file, CRhArchive::load);
    CFragVecTimSettings read;
    ar.XObject(read, recordName);
    read.m_folder = m_folder;
    CopyFrom(read);
}

void CFragVecTimSettings::WriteFile(const std::string& path) const {
    platform::SafeFileWriter file(path);
    {
        CRhArchive ar(file, CRhArchive::store);
        CFragVecTimSettings copy(*this);
        ar.XObject(copy, recordName);
    }
    file.Commit();
}
