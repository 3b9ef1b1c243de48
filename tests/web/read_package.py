#!/usr/bin/env python3
"""A package for a learning platform read back: the zip through zipfile,
its manifest checked as well-formed by xmllint, then what the manifest
names, as JSON on standard output.

    read_package.py PACKAGE.zip
"""
import hashlib
import json
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile


def local(tag):
    return tag.rsplit('}', 1)[-1]


def main(path):
    with zipfile.ZipFile(path) as package:
        broken = package.testzip()
        names = [i.filename for i in package.infolist()]
        times = sorted({i.date_time for i in package.infolist()})
        manifest = package.read('imsmanifest.xml')
        digests = {i.filename: hashlib.sha256(package.read(i)).hexdigest() for i in package.infolist()}
    with tempfile.NamedTemporaryFile(suffix='.xml') as f:
        f.write(manifest)
        f.flush()
        lint = subprocess.run(['xmllint', '--noout', f.name], capture_output=True, text=True)
    root = ET.fromstring(manifest)
    found = {}
    for element in root.iter():
        found.setdefault(local(element.tag), []).append(element)
    attr = lambda e, name: next((v for k, v in e.attrib.items() if local(k) == name), None)
    resources = found.get('resource', [])
    items = found.get('item', [])
    objectives = found.get('primaryObjective', [])
    print(json.dumps({
        'broken': broken,
        'names': names,
        'sha256': digests,
        'times': [list(t) for t in times],
        'well_formed': lint.returncode == 0,
        'lint': lint.stderr,
        'schema_version': [e.text for e in found.get('schemaversion', [])],
        'organizations': len(found.get('organization', [])),
        'default_organization': found['organizations'][0].get('default'),
        'organization_ids': [e.get('identifier') for e in found.get('organization', [])],
        'items': len(items),
        'item_ref': [e.get('identifierref') for e in items],
        'titles': [e.text for e in found.get('title', [])],
        'resources': len(resources),
        'resource_ids': [e.get('identifier') for e in resources],
        'sco_types': [attr(e, 'scormtype') or attr(e, 'scormType') for e in resources],
        'launch': [e.get('href') for e in resources],
        'parameters': [e.get('parameters') for e in items],
        'files': [e.get('href') for e in found.get('file', [])],
        'mastery': [e.text for e in found.get('masteryscore', [])],
        'satisfied_by_measure': [e.get('satisfiedByMeasure') for e in objectives],
        'min_measure': [e.text for e in found.get('minNormalizedMeasure', [])],
    }))


if __name__ == '__main__':
    main(sys.argv[1])
