/*
 * Turns scene XML into a scene object and a scene object into bytes, all in memory.
 * CompileSceneXml parses the text and names the scene from the root element before loading it, so
 * kTinySceneXml gives one named "tiny"; StoredSceneForm collects what WriteData emits.
 */
#include "support/SceneFixtures.h"

#include "xml/XmlDocument.h"

const char* const kTinySceneXml = R"(<resource type="scene_resource" name="tiny">
  <add_motion name="idle" first="0" last="10" length="1.5" loop="true"/>
  <sprite name="a" color="0.5 1 0 0" hint="x">
    <animation name="walk" speed="2"/>
  </sprite>
  <object name="b" local="1 0 0 0 1 0 0 0 1 5 6 7"/>
</resource>)";

std::unique_ptr<cSceneResource> CompileSceneXml(const std::string& xml)
{
    XmlDocument document;
    document.Parse(xml.data(), xml.size());
    auto scene = std::make_unique<cSceneResource>(GetXmlAttribute(&document.GetRoot(), "name"), cResourceSource());
    scene->LoadFromXml(&document.GetRoot());
    return scene;
}

Bytes StoredSceneForm(cSceneResource& scene)
{
    cMemoryStream stream;
    scene.WriteData(stream);
    return BytesOf(stream);
}
