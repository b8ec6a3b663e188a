// runtime/files/path.h: a file path as text. Both separators are read, and the backslash is written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zo {

/// The longest paths that go without the long-path prefix.
inline constexpr size_t kLongueurMaxChemin = 260;
inline constexpr size_t kLongueurMaxDossier = 247;

class CChemin {
public:
    CChemin() = default;
    explicit CChemin(std::u16string_view texte) : m_texte(texte) {}

    const std::u16string& GetChaine() const { return m_texte; }
    operator std::u16string_view() const { return m_texte; }

    void SetChemin(std::u16string_view texte) { m_texte = texte; }
    void Vide() { m_texte.clear(); }
    /// Keeps at most `n` characters.
    void SetLongueur(size_t n) { m_texte.resize(std::min(n, m_texte.size())); }

    /// Appends `element`, after a backslash when neither side brings a separator.
    void AjouteElement(std::u16string_view element);
    void SupprimeSeparateurFinal();

    /// What follows the drive and the last separator.
    std::u16string_view pszGetNomFichier() const;
    /// The file name from its last dot on; empty without one.
    std::u16string_view pszGetExtension() const;
    void SupprimeExtension() { SetLongueur(m_texte.size() - pszGetExtension().size()); }

    /// Becomes the absolute form of `texte`, with the long-path prefix when that is longer than `limite` (a share's
    /// path, with the prefix of shares).
    void SetCheminComplet(std::u16string_view texte, size_t limite = kLongueurMaxChemin);
    /// The same; a text without an absolute form is taken as it is, and false answered.
    bool bSetCheminComplet(std::u16string_view texte, size_t limite = kLongueurMaxChemin);
    /// Resolves a relative path, with its leading "." or ".." elements, against the folder `base`. ".." stops at the
    /// base's drive, share or root, and a relative base that runs out of elements keeps it.
    void Normalise(std::u16string_view base);

private:
    void SupprimeDernierElement();

    std::u16string m_texte;
};

/// False for a path that begins with a separator or a drive, or ends with a colon.
bool bEstCheminRelatif(std::u16string_view chemin);

/// Whether two paths are spelled alike, but for their separators. Case and trailing blanks count, as they do in the
/// names of files here: "a.docx " is another file than "a.docx".
bool bCheminsEgaux(std::u16string_view a, std::u16string_view b);

/// Appends a backslash to a text that is not empty and lacks one.
void AjouteAntislashFinal(std::u16string& chemin);

/// The path of the picture `nom` (".png" is added) in `dossier`; empty when it would be too long.
std::u16string ConstruitCheminFichier(std::u16string_view dossier, std::u16string_view nom);

}  // namespace zo
