// abi/host_zip.h: the platform's zip component.
#pragma once

#include <string>
#include <string_view>

#include "abi/host_components.h"

namespace zo {

class CXBuffer;
class IXStream;

/// Either read or written, once. Paths may use both separators and are looked up without regard to ASCII case; they
/// are stored with slashes. Memory that runs out is the error `MemoireInsuffisante` of the call.
class IArchiveZip : public IObjetRefCompte {
public:
    /// Refuses a path that the archive already holds.
    virtual bool bAjouteEntree(const CXBuffer& octets, bool bCompresse, std::u16string_view chemin,
                               CXError& erreur) = 0;
    /// Refuses to inflate, over all the entries read, out of all proportion to the size of the archive.
    virtual bool bLitEntree(CXError& erreur, std::u16string_view chemin, CXBuffer& octets) = 0;
    virtual bool bEntreeExiste(std::u16string_view chemin) const = 0;
    /// The name, with slashes, under which the archive holds the entry that `chemin` finds; empty when it holds none.
    /// It lasts until an entry is added. Neither this nor `bEntreeExiste` takes memory.
    virtual std::u16string_view sGetNomEntree(std::u16string_view chemin) const = 0;
    /// The whole stream is the archive; it must not change while entries are read.
    virtual bool bOuvreEnLecture(CXError& erreur, IXStream& source) = 0;
    virtual bool bCreeEnEcriture(CXError& erreur, IXStream& cible) = 0;
    /// Writes the archive to its stream, which has received nothing until then.
    virtual bool bTermine(CXError& erreur) = 0;

protected:
    ~IArchiveZip() = default;
};

class IComposantZip : public IComposantHote {
public:
    static constexpr STIdentiteComposant kIdentite{3, 42, u"MainZip", 2};

    /// None when memory runs out.
    virtual Ref<IArchiveZip> piCreeArchive() = 0;

protected:
    ~IComposantZip() = default;
};

}  // namespace zo
