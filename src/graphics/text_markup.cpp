// graphics/text_markup.cpp: the exact text of each escape sequence.
#include "graphics/text_markup.h"

#include "graphics/images/image_holder.h"
#include "runtime/sha.h"
#include "runtime/text/format.h"

namespace zo {
namespace {

constexpr char16_t kEchappement = 0x1B;
constexpr char16_t kSeparateur = 0x1E;
constexpr size_t kTailleImageMax = 1 << 20;
constexpr int32_t kSansMode = -1;

std::u16string sNombre(balisage::Entier n) {
    return n ? sFormate(u"%d", *n) : std::u16string();
}

std::u16string sHexadecimal(std::span<const uint8_t> octets) {
    static constexpr std::u16string_view kChiffres = u"0123456789ABCDEF";
    std::u16string texte;
    texte.reserve(2 * octets.size());
    for (const uint8_t octet : octets) texte += {kChiffres[octet >> 4], kChiffres[octet & 0xF]};
    return texte;
}

}  // namespace

namespace balisage {

std::u16string sSequence(std::u16string_view commande, std::u16string_view parametre) {
    return std::u16string{kEchappement}.append(commande).append(parametre);
}

std::u16string sForme(char16_t commande, Entier x1, Entier y1, Entier x2, Entier y2, Entier couleur1, Entier couleur2) {
    std::u16string parametres = sNombre(x1) + u',' + sNombre(y1) + u',' + sNombre(x2) + u',' + sNombre(y2);
    for (const Entier& couleur : {couleur1, couleur2}) {
        if (couleur) parametres += u',' + ConvertitCouleurEnExpression(static_cast<CCouleur>(*couleur));
    }
    return sSequence({&commande, 1}, u'(' + parametres + u')');
}

std::u16string sPolice(std::u16string_view nom, Entier jeuCaracteres) {
    return sSequence(jeuCaracteres ? sFormate(u"PC(%s,%i)", nom, *jeuCaracteres) : sFormate(u"P(%s)", nom));
}

std::u16string sTaillePolice(double taille) {
    return sSequence(sFormate(u"PT%fT", double{static_cast<float>(taille)}));
}

std::u16string sAttributPolice(char16_t attribut, std::optional<bool> bActif) {
    return {kEchappement, u'P', attribut, bActif.value_or(true) ? u'+' : u'-'};
}

std::u16string sCode(std::u16string_view code, std::u16string_view texte, Entier option1, Entier option2) {
    std::u16string sequence = sSequence(u"C", code);
    if (!option1 && texte.starts_with(sequence) && texte.ends_with(std::u16string{kSeparateur, u')'}))
        return std::u16string(texte);
    sequence += code.size() == 2 ? u"(" : u"V(";
    sequence += kSeparateur + std::u16string(texte) + kSeparateur;
    if (option1) sequence += u',' + sNombre(option1);
    if (option2) sequence += u",," + sNombre(option2);
    return sequence + u')';
}

std::u16string sPosition(Entier x, Entier y) {
    // X takes four digits only when it stands alone; Y always does.
    std::u16string sequence;
    if (x) sequence += sSequence(sFormate(y ? u"X%d" : u"X%04d", *x));
    if (y) sequence += sSequence(sFormate(u"Y%04d", *y));
    return sequence;
}

std::u16string sImageNommee(std::u16string_view nom) {
    return sSequence(u"BN", nom) + u"[]";
}

std::u16string sImageNumerotee(int32_t a, int32_t b) {
    return sSequence(sFormate(u"B%d[%d]", a, b));
}

std::u16string sImagePlacee(int32_t a, int32_t b, int32_t mode, int32_t transparence) {
    return sSequence(sFormate(u"BM%d,T%d,%d[%d]", mode, transparence, a, b));
}

std::u16string sImage(const CImage& image, IChargeurImage* chargeur, Entier mode) {
    // A picture that holds neither bytes nor a source of bytes is given by its name. A document's value has its bytes
    // already: its name only says which file it came from.
    if (!image.sGetNom().empty() && image.nGetDrapeaux() == 0) return sImageNommee(image.sGetNom());
    CImage chargee = image;
    if (!chargee.bCharge(chargeur) || chargee.GetOctets().size() > kTailleImageMax) return {};
    const std::span<const uint8_t> octets = chargee.GetOctets();

    CHachageSHA hachage(EGenreSHA::SHA256);
    hachage.Ajoute(octets);
    const std::u16string entete = mode.value_or(kSansMode) == kSansMode ? u"BB:" : sFormate(u"BM%d,B:", *mode);
    return sSequence(entete, sHexadecimal(hachage.Termine())) + u':' + sHexadecimal(octets) + u"[]";
}

}  // namespace balisage
}  // namespace zo
