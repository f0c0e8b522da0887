#include "cli/document_content.h"

#include <map>

namespace cli {

void BuildDocument(const DocumentContent& content, sim::Document& document) {
  std::map<std::string, ArtHandle> handles;
  for (const ArtContent& art : content.arts) {
    sim::ArtSpec spec;
    spec.name = art.name;
    spec.type = art.type;
    spec.parent = art.parent ? handles.at(*art.parent) : nullptr;
    spec.layerGroup = art.layerGroup;
    spec.attributes = art.attributes;
    spec.style = art.appearance;
    handles[art.name] = document.AddArt(spec);
  }
  std::vector<ArtHandle> selection;
  for (const std::string& name : content.selection) selection.push_back(handles.at(name));
  document.SetSelection(std::move(selection));
  document.SetKeyArt(content.keyObject ? handles.at(*content.keyObject) : nullptr);
  document.SetColourModel(content.colourModel);
}

DocumentContent CaptureDocument(const sim::Document& document) {
  DocumentContent content;
  content.colourModel = document.ColourModel();
  for (ArtHandle handle : document.Arts()) {
    const sim::ArtSpec& spec = document.SpecOf(handle);
    ArtContent art;
    art.name = spec.name;
    art.type = spec.type;
    if (spec.parent != nullptr) art.parent = document.NameOf(spec.parent);
    art.layerGroup = spec.layerGroup;
    art.attributes = spec.attributes;
    art.appearance = document.StyleOf(handle);
    content.arts.push_back(std::move(art));
  }
  for (ArtHandle handle : document.Selection()) content.selection.push_back(document.NameOf(handle));
  if (document.KeyArt() != nullptr) content.keyObject = document.NameOf(document.KeyArt());
  return content;
}

}  // namespace cli
