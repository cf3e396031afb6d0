#ifndef APPLICATIONIDENTITY_H
#define APPLICATIONIDENTITY_H

// The program's name, version and maker. The version text is shown in the main
// window title and the About box as well, so every place takes it from here.
namespace ApplicationIdentity {

inline constexpr char name[] = "ZelnorGraph";
inline constexpr char version[] = "V4.57";
inline constexpr char organisationName[] = "Dunmar";
inline constexpr char organisationDomain[] = "dunmar.com";

// Sets name, version, organisation name and domain on the application object.
// The settings store takes its file location from these, so this runs first.
void apply();

} // namespace ApplicationIdentity

#endif // APPLICATIONIDENTITY_H
