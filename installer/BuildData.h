#pragma once

// The build data of the installer library: the codes of the maker's products
// and the names of their shell handler programs. They are invented for this
// build; the library and its tests share them.

#include <array>

namespace dresline {

// The codes of one product, by the installer kind that installed it.
struct ProductCodes {
    std::array<const char*, 2> wise;     // upgrade codes of the Wise installations (the second may be absent)
    std::array<const char*, 2> wiseMsi;  // upgrade codes of the Wise MSI installations
    const char* installShield;           // upgrade code of the InstallShield EXE and MSI installations
};

inline constexpr ProductCodes kBrindleCodes{
    {"{490D4C8A-86C6-437D-AB06-722265214773}", "{7AF1491A-61A9-44F3-B426-F9FEC09D8EB3}"},
    {"{875BBAF0-41A7-4AC2-979A-215809D62392}", "{8553ECCE-7FA1-4B06-9806-F671EF447B73}"},
    "{E0249FF8-44C8-41E0-ABB6-C68A1ACEFD8D}",
};
inline constexpr ProductCodes kGemmetCodes{
    {"{53683ADE-D0EE-438A-9250-573FA4171B38}", "{60EBF987-6D0D-47C7-B5F7-2833278DD65F}"},
    {"{2EDCCBA1-8970-432D-8D5E-F7D89E41A5BF}", "{0F15F018-BFBD-4AFA-A07B-00780A2CA2E0}"},
    "{2E789CE9-9353-4EFA-901F-4290596DC390}",
};
inline constexpr ProductCodes kCavendraCodes{
    {"{413D407F-F92B-4F2C-8BF0-B045689F0162}", "{0BB85EA3-5837-4923-8E09-BD6B2DBBDC6C}"},
    {"{042FDB86-E039-4190-AF95-64DCF9E906CA}", "{841F67BD-27A1-42F6-92CD-6B024151DA05}"},
    "{4FF29F23-7636-41FC-A45B-64C09607175D}",
};
inline constexpr ProductCodes kShredderCodes{
    {"{DDBB88A9-9B57-4664-8975-129AC516C51B}", nullptr},
    {"{DC10F6CE-57A5-4478-8811-8A3C9E4F0121}", nullptr},
    "{E1018D12-DFA6-4C4A-BA94-4EB684D170D6}",
};

// Olvex was installed only by InstallShield, in a 32-bit and a 64-bit build.
inline constexpr const char* kOlvexInstallShield32 = "{E2615A72-23BB-4739-871C-64210E19A5F2}";
inline constexpr const char* kOlvexInstallShield64 = "{A78F796D-3301-412E-9B89-873CE1F3388A}";

// Upgrade codes of the InstallShield MSI installations of the editor and the studio.
inline constexpr const char* kBrindleInstallShieldMsi = "{39AD81CF-3B63-46CD-839A-7645568FC5B8}";
inline constexpr const char* kCavendraInstallShieldMsi = "{240CF477-78E1-4B41-917C-F6F4BC79EE83}";

// The Indigo Rose installations of one product: the upgrade codes of its MSI
// builds and the Uninstall keys of its EXE builds.
struct IndigoRoseCodes {
    const char* msi32;
    const char* msi64;
    const char* exeKey32;
    const char* exeKey64;
};
inline constexpr IndigoRoseCodes kBrindleIndigoRose{
    "{589B8038-BF83-4B0E-A35E-D7D6ECEC3543}",
    "{38907F0E-8D1A-4AAF-B5FB-1534E694BABA}",
    "{8C6F84B4-B197-4C28-AF7D-3930AF514D51}",
    "{3F62B3EB-1E1A-4E2F-94A2-CF17997047C0}",
};
inline constexpr IndigoRoseCodes kGemmetIndigoRose{
    "{18821515-2AC5-4807-B819-2FD92F527E99}",
    "{834951B2-CD3D-4853-A04E-5EE4BD38A553}",
    "{AAFD2A6C-33EE-42C8-9827-8F83AE849F90}",
    "{1716C5F4-0BAE-412C-B02C-A9843E569121}",
};
inline constexpr IndigoRoseCodes kCavendraIndigoRose{
    "{3D6960D5-5AE1-4DB0-9248-9301E0B39768}",
    "{7129365D-E9AA-48EF-82C9-EECB5551436E}",
    "{FB258F65-5828-4D69-83C6-F5BEA530A0F0}",
    "{2EB93D0E-9F1F-4B4A-BF1A-055E2429D024}",
};

// The shell handler of one product kind (0 editor, 1 editor beta, 2 studio,
// 3 studio beta): its name, its class identifier and its program, which
// stands in for the handler library, in a 32-bit and a 64-bit build.
struct ShellHandler {
    const char* name;
    const char* classId;
    const char* program32;
    const char* program64;
};

inline constexpr std::array<ShellHandler, 4> kShellHandlers{{
    {"Brindle", "{778CD76C-CBBE-471A-8FF0-F45708464840}", "BrindleShell32", "BrindleShell64"},
    {"BrindleBeta", "{B620A7AE-941F-4432-8148-C5D51018BBA3}", "BrindleBetaShell32", "BrindleBetaShell64"},
    {"Cavendra", "{B8F067F0-BCAB-4FF9-98E6-A509C7B1CA24}", "CavendraShell32", "CavendraShell64"},
    {"CavendraBeta", "{DA6D259E-ABA9-44ED-9B87-262CB080123F}", "CavendraBetaShell32", "CavendraBetaShell64"},
}};

// The editor's drag-and-drop extension (kinds 6 and 7 of the shell removal).
inline constexpr const char* kDragDropProgram32 = "BrindleDragDrop32";
inline constexpr const char* kDragDropProgram64 = "BrindleDragDrop64";

}  // namespace dresline
