#pragma once

// What the contig Info pane needs from the contig window that hosts it: the document's working
// contig with the project that holds its reads, whether it may be edited, the Edit dialog, the
// news that the pane changed the contig's properties, and the frame that hears the read chosen
// with Find on Sequence.

#include <optional>

#include "seqdialogs/model/FragmentProperties.h"

class CKyContig;
class ContigSources;

namespace platform {
class MessageSink;
}

namespace contigwin {

class ContigInfoHost {
public:
    virtual ~ContigInfoHost() = default;

    // The document's working contig; null while there is none.
    virtual CKyContig* GetContig() const = 0;
    // The project whose reads the placements name.
    virtual const ContigSources& GetSources() const = 0;
    // False for a locked or read-only window.
    virtual bool IsEditable() const = 0;
    // The Edit dialog on the properties, modal; nothing when the user cancelled.
    virtual std::optional<seqdialogs::FragmentProperties> AskProperties(
        const seqdialogs::FragmentProperties& current) = 0;
    // An accepted Edit changed the contig's properties: the contig is changed and its document
    // modified. Called once per accepted Edit.
    virtual void PropertiesEdited() = 0;
    // The frame that receives the pane's object-change notices; may be null.
    virtual platform::MessageSink* GetFrame() const = 0;
};

}  // namespace contigwin
